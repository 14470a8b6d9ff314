/*
 * Decides when the rating prompt is due, opens the build's screen for it, and records the outcome
 * in the player data. Rate sets and saves the rated flag that IsNeedToShow tests first, so one
 * answer ends the prompting. Collect is a separate step, called by the reward screen.
 */
#include "monetization/RateLogic.h"

#include <algorithm>

#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "level/GameUtils.h"
#include "online/NativeUtil.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void RateLogic::Init() {}

bool RateLogic::IsNeedToShow() const {
    const auto& player = DataMng::Instance().PlayerData;
    if (player.IsRated()) return false;
    const auto& levels = GameConfig::Rate::PopLevels;
    // Compares the first prompt level with the interstitial level: from equality upwards the
    // prompt is off at all levels. front() needs a non-empty list.
    if (levels.front() >= GameConfig::Ad::Interstitial::Level()) return false;
    if (GameUtils::GetLevelKind() != LevelKind::Regular) return false;
    return std::find(levels.begin(), levels.end(), player.Level) != levels.end();
}

void RateLogic::Show() {
    UIHelp::Open(GetUIName());
    Vastrel::NativeUtil::PrepareRate();
}

std::string RateLogic::GetUIName() {
    return Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon ? "RateCashUI" : "RateUI";
}

void RateLogic::Rate(bool isToRate) {
    if (isToRate) Vastrel::NativeUtil::Rate();
    auto& player = DataMng::Instance().PlayerData;
    player.SetIsRated(true);
    player.Save();
}

// Each call pays, so the reward screen calls this once per opening and keeps the returned amount.
int RateLogic::Collect() {
    auto& player = DataMng::Instance().PlayerData;
    player.addCash(GameConfig::Rate::Cash, true);
    RateRewardTrackEvent e;
    e.Level = player.Level;
    e.RewardCash = GameConfig::Rate::Cash;
    e.Trigger();
    return GameConfig::Rate::Cash;
}

}  // namespace Quorrel
