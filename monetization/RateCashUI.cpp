/*
 * Offers cash for rating the app and leads from the rate button to the reward screen. OnRate
 * starts a detached coroutine that closes this screen, starts the rating and opens the reward a
 * second later.
 */
#include "monetization/RateCashUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(RateCashUI);

using Vastrel::UI::UIBind;

void RateCashUI::OnCreate() {
    BaseUI::OnCreate();
    RateCashTxt = UIBind::Get<engine::Text>(node(), "RateCashTxt", "RateCashUI");
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "RateCashUI");
    RateBtn = UIBind::Get<engine::Button>(node(), "RateBtn", "RateCashUI");
}

void RateCashUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(CloseBtn, [this] { UIHelp::Close(uiName); });
    UIBind::Click(RateBtn, [this] { OnRate(); });
    if (RateCashTxt) RateCashTxt->setText("+" + std::to_string(GameConfig::Rate::Cash));
}

void RateCashUI::OnRate() {
    if (!canClick) return;
    // Nothing here sets it back, so a second tap can't start a second rating and reward.
    canClick = false;
    // The coroutine outlives this screen's close, so it is not one of the screen's own tasks.
    rate(engine::Ref<RateCashUI>(this)).detach("RateCashUI rate");
}

engine::Task<void> RateCashUI::rate(engine::Ref<RateCashUI> self) {
    // Announced before the close, so the popup rules know of the reward screen before the second
    // in which neither screen is open.
    LogicMng::Instance().CheckPopupLogic.WillPopUI(std::string(UIName::RateRewardUI));
    UIHelp::Close(self->uiName);
    LogicMng::Instance().RateLogic.Rate(true);
    // Nothing after the wait uses self, so this screen may already be gone.
    co_await Vastrel::AsyncHelp::Delay(1.0f);
    UIHelp::Open(UIName::RateRewardUI);
}

}  // namespace Quorrel
