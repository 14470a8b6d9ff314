/*
 * Shows the tracking rewards and, on OK, grants them if the system permission has been given. OnOk
 * starts the reward flow and the closing of the screen together; the flow grants first, then flies
 * the cash items one after another, and finally calls okAction.
 */
#include "daily/TrackRewardUI.h"

#include <string>
#include <utility>

#include "daily/AllowTrackingUI.h"
#include "daily/IOS14ATT.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/RewardIconItem.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(TrackRewardUI);

using Vastrel::UI::UIBind;

void TrackRewardUI::OnCreate() {
    BaseUI::OnCreate();
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", "TrackRewardUI");
    itemRoot = UIBind::Child(node(), "itemRoot", "TrackRewardUI");
    UIBind::Click(okBtn, [this] { OnOk(); });
}

void TrackRewardUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    itemList = ShowTrackingRewards(itemRoot);
}

void TrackRewardUI::OnOk() {
    // The first tap locks the button, so a second one during the closing cannot grant the reward
    // again.
    if (!canClick) return;
    canClick = false;
    run(authorizedReward(engine::Ref<TrackRewardUI>(this)), "TrackRewardUI reward");
    run(Close(), "TrackRewardUI close");
}

engine::Task<void> TrackRewardUI::authorizedReward(engine::Ref<TrackRewardUI> self) {
    const int status = IOS14ATT::AuthorizationStatus();
    engine::Log::info("TrackRewardUI-->authorizedReward " + std::to_string(status));
    if (status == sdk::TrackingPrompt::Authorized) {
        // Granted before any coins fly, so the reward does not depend on the animation finishing.
        LogicMng::Instance().AllowTrackingLogic.setRewardToPlayer();
        // Iterates over a copy, because the loop is suspended at each flight and the screen's own
        // list may change or vanish meanwhile.
        for (RewardIconItem* item : std::vector<RewardIconItem*>(self->itemList)) {
            if (!item || item->type != RewardType::Cash) continue;
            auto fly = UIHelp::FlyCash(item->count, false, CashBarType::WithPlusButton,
                                       item->icon ? item->icon->node() : item->node(), 8);
            co_await fly;
            // The screen is closing during the flights; once it is gone, `self` must not be used.
            if (!self) co_return;
        }
    }
    // Run either way: the home screen waits on it to go on with its set-up.
    if (auto action = std::exchange(self->okAction, nullptr)) action();
}

}  // namespace Quorrel
