#pragma once

#include <string>

namespace Quorrel {

/// Whole-second countdowns of the player's deadlines and their display text; never negative.
class TimerLogic {
  public:
    void Init() {}
    void RegisterEvents() {}

    /// Seconds left of the unlimited-life window; while it runs the lives are kept full.
    int getUnlimitedLifeTime();
    /// Seconds to the next refilled life, after a refill.
    int getRecoverLifeTime();
    int getDoubleScoreTime();
    std::string formatCountdown(int countdownTime);
};

}  // namespace Quorrel
