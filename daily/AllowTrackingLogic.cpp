/*
 * Decides when the tracking pre-prompt, its widget and its reward are due, working from the saved
 * player fields, the level and the device. The prompt check adds a waiting time to the widget
 * check, while the reward check asks for the player's consent and the system's grant instead.
 * Showing stamps the time that the waiting check reads. Granting sets the flag that turns all
 * three checks false.
 */
#include "daily/AllowTrackingLogic.h"

#include <vector>

#include "daily/AllowTrackingUI.h"
#include "daily/IOS14ATT.h"
#include "daily/TrackingWidget.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "ui/BaseUI.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

namespace {

/// The tracking widgets of the open home screen and level-clear screen.
void refreshWidgets() {
    auto* ui = Vastrel::UI::UIManager::Instance();
    if (!ui) return;
    for (const char* screen : {"MainUI", "LevelclearUI"}) {
        Vastrel::UI::BaseUI* open = ui->GetUIByName(screen);
        if (!open || !open->node()) continue;
        std::vector<TrackingWidget*> widgets;
        open->node()->getAllInChildren<TrackingWidget>(widgets, true);
        for (auto* widget : widgets) widget->refreshView();
    }
}

}  // namespace

void AllowTrackingLogic::Init() {}

bool AllowTrackingLogic::isShowWidget() const {
    const auto& player = DataMng::Instance().PlayerData;
    return IOS14ATT::GetNeedIOS14ATT() && !player.HasGotTrackingReward &&
           player.Level >= GameConfig::TrackingPopLevel;
}

bool AllowTrackingLogic::checkPopAllowTracking() const {
    return isShowWidget() && Vastrel::DateTimeUtil::CalcDiffDay(
                                 DataMng::Instance().PlayerData.PopAllowTrackingTime,
                                 Vastrel::DateTimeUtil::Now()) >= GameConfig::TrackingPopIntervalDay;
}

bool AllowTrackingLogic::checkPopAllowTrackingReward() const {
    const auto& player = DataMng::Instance().PlayerData;
    return player.Level >= GameConfig::TrackingPopLevel && !player.HasGotTrackingReward &&
           player.HasSetTracking && IOS14ATT::AuthorizationStatus() == sdk::TrackingPrompt::Authorized;
}

// The time is saved before the screen opens, so the interval counts from here however the prompt
// ends. Only an OK runs okAction; a close leaves the widgets as this call refreshed them.
void AllowTrackingLogic::Show() {
    auto& player = DataMng::Instance().PlayerData;
    player.HasPopTracking = true;
    player.PopAllowTrackingTime = Vastrel::DateTimeUtil::Now();
    player.Save();
    auto* prompt = dynamic_cast<AllowTrackingUI*>(UIHelp::Open("AllowTrackingUI"));
    refreshWidgets();
    if (prompt) prompt->okAction = refreshWidgets;
}

void AllowTrackingLogic::setRewardToPlayer() {
    auto& player = DataMng::Instance().PlayerData;
    if (player.HasGotTrackingReward) return;
    // Set and saved before anything is paid, so a second call finds the flag and returns at once.
    player.HasGotTrackingReward = true;
    player.Save();
    ATTRewardTrackEvent e;
    for (const RewardData& reward : GameConfig::trackingRewardList) {
        const int type = static_cast<int>(reward.type);
        if (reward.type == RewardType::Cash) {
            player.addCash(reward.count, true);
            e.RewardCash = reward.count;
        } else if (type >= 1 && type <= 5) {
            player.addItemNum(static_cast<ItemType>(type - 1), reward.count);
            if (type == 1) e.HintNum = reward.count;
            if (type == 2) e.GridNum = reward.count;
            if (type == 3) e.Shuffle = reward.count;
        }
        player.Save();
    }
    e.Trigger();
}

}  // namespace Quorrel
