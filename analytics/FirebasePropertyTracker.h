#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Keeps the mobile-analytics user properties in step with the saved counters and flags.
class FirebasePropertyTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Subscribes the handlers (Low, after the statistics) on every build; on Amazon the
    /// service wrapper drops the calls.
    void Init();

  private:
    void OnIAPBuySucc(TrackEvent& e);
    void OnInterstitialAd(TrackEvent& e);
    void OnRewardedAdReward(TrackEvent& e);
    void OnShuffle(TrackEvent& e);
    void OnHint(TrackEvent& e);
    void OnGrid(TrackEvent& e);
    void OnSetBought(TrackEvent& e);
    void OnSetRemoveAd(TrackEvent& e);
    void OnSetRated(TrackEvent& e);
    void OnSetNotification(TrackEvent& e);
    void OnLevelUp(TrackEvent& e);
    void OnPlayerInit(TrackEvent& e);
};

}  // namespace Quorrel
