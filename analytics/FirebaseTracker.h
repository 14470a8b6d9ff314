#pragma once

#include <vector>

#include "analytics/FirebaseSDKAnalytics.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Screen views, the mobile-analytics service's standard app, level and earning events, and the
/// level milestones of the first levels.
class FirebaseTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Subscribes the handlers (Low) on every build but Amazon, which has no such service.
    void Init();

    FirebaseSDKAnalytics* FBSDKA = nullptr;

  private:
    void OnScreen(TrackEvent& e);
    void OnAppOpen(TrackEvent& e);
    void OnLevelUp(TrackEvent& e);
    void OnLevelStart(TrackEvent& e);
    void OnLevelFinish(TrackEvent& e);
    void OnIAPBuySucc(TrackEvent& e);

    /// The running level's id, name, puzzle type and content hash, in this order.
    static void AddLevelInfo(std::vector<FirebaseSDKAnalytics::Parameter>& parameters);
    void LogLevelFinishStringEvent();
};

}  // namespace Quorrel
