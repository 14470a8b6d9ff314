#pragma once

namespace Quorrel {

/// The tracking-permission pre-prompt and its one-time reward, on devices that ask the
/// permission.
class AllowTrackingLogic {
  public:
    void Init();
    /// The device asks, the reward is not had and the level is high enough.
    bool isShowWidget() const;
    /// The widget rule and three calendar days since the last showing.
    bool checkPopAllowTracking() const;
    bool IsNeedToShow() const { return checkPopAllowTracking(); }
    /// The player accepted and the system granted the permission, the reward not yet had.
    bool checkPopAllowTrackingReward() const;
    /// Marks the pre-prompt as shown (saved), opens "AllowTrackingUI" and refreshes the widgets.
    void Show();
    /// Grants the reward list once.
    void setRewardToPlayer();
};

}  // namespace Quorrel
