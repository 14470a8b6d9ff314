/*
 * Fills the reward screen with the update text and the amount, and pays when the button is tapped.
 * Init uses the widget pointers that OnCreate looks up, so OnCreate has to run first. A tap leads
 * to OnCollect, which takes the coins from UpdateAppRewardLogic, starts closing the screen and
 * sends the coins flying.
 */
#include "daily/UpdateAppRewardUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/UpdateConfig.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(UpdateAppRewardUI);

using Vastrel::UI::UIBind;

void UpdateAppRewardUI::OnCreate() {
    BaseUI::OnCreate();
    ContentTxt = UIBind::Get<engine::Text>(node(), "ContentTxt", "UpdateAppRewardUI");
    UpdateCashTxt = UIBind::Get<engine::Text>(node(), "UpdateCashTxt", "UpdateAppRewardUI");
    CollectBtn = UIBind::Get<engine::Button>(node(), "CollectBtn", "UpdateAppRewardUI");
}

void UpdateAppRewardUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(CollectBtn, [this] { OnCollect(); });
    if (ContentTxt)
        ContentTxt->setText(std::string(Vastrel::UpdateConfig::InfoPrefix) + Vastrel::UpdateConfig::Info);
    if (UpdateCashTxt) UpdateCashTxt->setText("+" + std::to_string(UpdateAppRewardLogic::RewardCash));
}

void UpdateAppRewardUI::OnCollect() {
    if (!canClick) return;
    // Cleared before Collect, so a second tap returns above instead of paying again.
    canClick = false;
    const int coins = LogicMng::Instance().UpdateAppRewardLogic.Collect();
    run(Close(), "UpdateAppRewardUI close");
    // The label may be null when its lookup failed; the screen's own node then serves as the
    // starting point.
    engine::Node* from = UpdateCashTxt ? UpdateCashTxt->node() : node();
    run(UIHelp::FlyCash(coins, true, CashBarType::WithPlusButton, from, 8), "UpdateAppRewardUI fly");
}

}  // namespace Quorrel
