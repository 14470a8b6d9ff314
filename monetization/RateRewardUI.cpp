/*
 * Shows the rating reward and plays its coin flight. Init gets the amount from RateLogic.Collect
 * and keeps it in cashNum, which feeds both the label and the flight, so the two agree. Leaving
 * through CloseBtn skips just the flight, since the payment is already made.
 */
#include "monetization/RateRewardUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RateRewardUI);

using Vastrel::UI::UIBind;

void RateRewardUI::OnCreate() {
    BaseUI::OnCreate();
    RateCashTxt = UIBind::Get<engine::Text>(node(), "RateCashTxt", "RateRewardUI");
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "RateRewardUI");
    CollectBtn = UIBind::Get<engine::Button>(node(), "CollectBtn", "RateRewardUI");
}

void RateRewardUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    cashNum = LogicMng::Instance().RateLogic.Collect();
    UIBind::Click(CloseBtn, [this] { UIHelp::Close(uiName); });
    UIBind::Click(CollectBtn, [this] { OnCollect(); });
    if (RateCashTxt) RateCashTxt->setText("+" + std::to_string(cashNum));
}

void RateRewardUI::OnCollect() {
    // The first tap clears canClick, so a second tap during the flight cannot start another one.
    if (!canClick) return;
    canClick = false;
    run(collect(engine::Ref<RateRewardUI>(this)), "RateRewardUI collect");
}

engine::Task<void> RateRewardUI::collect(engine::Ref<RateRewardUI> self) {
    // Coins start at the label; without a label the flight gets a null start node.
    engine::Node* from = self->RateCashTxt ? self->RateCashTxt->node() : nullptr;
    auto fly = UIHelp::FlyCash(self->cashNum, true, CashBarType::WithPlusButton, from, 8);
    co_await fly;
    UIHelp::Close(self->uiName);
}

}  // namespace Quorrel
