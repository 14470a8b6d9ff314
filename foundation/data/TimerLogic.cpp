/*
 * Computes countdowns from stored deadlines and the current time on each call, keeping no state of
 * its own. The two life countdowns also bring the player's lives up to date.
 */
#include "foundation/data/TimerLogic.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {
namespace {

int secondsUntil(const Vastrel::DateTime& deadline) {
    // Integer division drops the fraction: 1.9 seconds left reads as 1.
    const int64_t seconds =
        (deadline - Vastrel::DateTimeUtil::Now()).Ticks / Vastrel::TimeSpan::TicksPerSecond;
    // Clamped while still 64 bits wide, so a very distant deadline gives INT_MAX instead of a
    // wrapped number.
    return static_cast<int>(std::clamp<int64_t>(seconds, 0, INT_MAX));
}

}  // namespace

int TimerLogic::getUnlimitedLifeTime() {
    auto& player = DataMng::Instance().PlayerData;
    const int left = secondsUntil(player.UnlimitedLifeTime);
    // Saves only when lives were missing, so repeated polling does not rewrite the file.
    if (left > 0 && player.getCurrentLife() < GameConfig::EnergyMax()) {
        player.Life = GameConfig::EnergyMax();
        player.Save();
    }
    return left;
}

int TimerLogic::getRecoverLifeTime() {
    auto& player = DataMng::Instance().PlayerData;
    player.computeLifeRecover();
    return secondsUntil(player.LostLifeTime.AddSeconds(GameConfig::LifeRecoverTime));
}

int TimerLogic::getDoubleScoreTime() {
    return secondsUntil(DataMng::Instance().OtherData.DoubleScoreTime);
}

std::string TimerLogic::formatCountdown(int countdownTime) {
    return Vastrel::DisplayUtil::GetSecondsToSting(countdownTime);
}

}  // namespace Quorrel
