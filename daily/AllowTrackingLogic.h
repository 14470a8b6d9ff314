#pragma once

namespace Quorrel {

/// The tracking-permission pre-prompt and its reward. This build asks no tracking permission:
/// each is due only while `Control` holds it due.
class AllowTrackingLogic {
  public:
    struct Controls {
        bool popDue = false;
        bool rewardDue = false;
    };
    static Controls Control;

    void Init();
    bool isShowWidget() const { return false; }
    bool checkPopAllowTracking() const { return Control.popDue; }
    /// Marks the pre-prompt as shown (saved) and opens "AllowTrackingUI".
    void Show();
    bool checkPopAllowTrackingReward() const { return Control.rewardDue; }
};

inline AllowTrackingLogic::Controls AllowTrackingLogic::Control{};

}  // namespace Quorrel
