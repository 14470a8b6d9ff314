#pragma once

namespace Quorrel {

/// The one-time reward for a player whose saved data comes from an older version.
class UpdateAppRewardLogic {
  public:
    static constexpr int RewardCash = 100;

    /// No update asked for and the saved mark below this version.
    bool IsNeedToShow() const;
    /// Shows the reward screen when due; else false.
    bool ShowIfNeeded();
    /// Marks the reward as had (saved) before opening "UpdateAppRewardUI".
    void Show();
    /// Grants the coins and returns them.
    int Collect();
};

}  // namespace Quorrel
