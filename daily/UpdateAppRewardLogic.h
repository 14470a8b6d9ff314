#pragma once

namespace Quorrel {

/// The one-time reward for having updated the app. Not built yet: never due unless a test says so.
class UpdateAppRewardLogic {
  public:
    struct Controls {
        bool rewardDue = false;
    };
    static Controls Control;

    /// Opens "UpdateAppRewardUI" and answers true when the reward is due; else false.
    bool ShowIfNeeded();
};

inline UpdateAppRewardLogic::Controls UpdateAppRewardLogic::Control{};

}  // namespace Quorrel
