#pragma once

namespace Quorrel {

/// The one-time reward for having updated the app: due only while `Control` holds it due.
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
