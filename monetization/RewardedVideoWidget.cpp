/*
 * Runs the in-level button for free coins. begin decides at level start whether it shows, and a
 * repeating timer set up in start hides it once the conditions fail. A tap goes to the offer
 * screen or straight to a video, depending on the saved IsRVShowMeAgain flag, and an earned video
 * ends at the done screen.
 */
#include "monetization/RewardedVideoWidget.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "level/GameCtrl.h"
#include "monetization/RewardedVideoDoneUI.h"
#include "monetization/RewardedVideoUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardedVideoWidget);

using Vastrel::UI::UIBind;

void RewardedVideoWidget::awake() {
    RVBtn = UIBind::Get<engine::Button>(node(), "RVBtn", "RewardedVideoWidget");
}

void RewardedVideoWidget::start() {
    UpdateInfo(false);
    // Keeps a second start from adding another repeating timer.
    if (timer) return;
    // The timer holds a Ref instead of this, so a tick after the widget is gone finds null and
    // does nothing.
    engine::Ref<RewardedVideoWidget> self(this);
    timer = Vastrel::TavoTimer::RepeaterTime(1, [self] {
        if (auto* widget = self.tryGet()) widget->UpdateInfo(false);
    });
}

void RewardedVideoWidget::onEnable() {
    UIBind::Click(RVBtn, [this] { OnRewardedVideo(); });
}

void RewardedVideoWidget::begin() {
    UpdateInfo(true);
}

void RewardedVideoWidget::UpdateInfo(bool EnterGame) {
    // The first entry gives the first level with videos: if it is 10, the button stays hidden at
    // level 9 and may show at 10. The empty test has to come before front().
    const auto map = GameConfig::Ad::RewardedVideo::LevelCountMap();
    // Without a first level the daily cap is 0 everywhere, so the button stays hidden.
    const bool mayShow = !map.empty() && TrackHelper::GetPlayerLevel() >= map.front().first &&
                         LogicMng::Instance().AdLogic.CanWatchRVInGame();
    // A timer tick that finds the button allowed changes nothing, so a button hidden during a
    // level comes back with the next begin().
    if (EnterGame)
        node()->setActive(mayShow);
    else if (!mayShow)
        node()->setActive(false);
}

void RewardedVideoWidget::OnRewardedVideo() {
    if (!isCanClick || !GameCtrl::Instance().isGaming) return;
    // The flag turns false when the player watches from the offer with its switch on; from then on
    // taps skip the offer.
    if (DataMng::Instance().OtherData.IsRVShowMeAgain) {
        if (auto* offer = dynamic_cast<RewardedVideoUI*>(UIHelp::Open(UIName::RewardedVideoUI)))
            offer->SetFrom(RewardedVideoUIFrom::GameButton);
        return;
    }
    run(Watch(), "RewardedVideoWidget video");
}

// Static and without a Ref, since it uses nothing of the widget and can finish after the widget is
// gone.
engine::Task<void> RewardedVideoWidget::Watch() {
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(RewardedAdFrom::GameButton);
    const bool earned = co_await video;
    // An unearned video ends quietly here, and the button can be tapped again.
    if (!earned) co_return;
    if (auto* done = dynamic_cast<RewardedVideoDoneUI*>(UIHelp::Open(UIName::RewardedVideoDoneUI)))
        done->SetFrom(RewardedVideoUIFrom::GameButton);
}

}  // namespace Quorrel
