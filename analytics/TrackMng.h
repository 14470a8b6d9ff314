#pragma once

#include "analytics/AppsFlyerTracker.h"
#include "analytics/FBTracker.h"
#include "analytics/FirebaseCrashlyticsTracker.h"
#include "analytics/FirebasePropertyTracker.h"
#include "analytics/FirebaseTracker.h"
#include "analytics/TAEventTracker.h"

namespace Quorrel {

/// The tracker manager: owns the trackers that forward analytics events to the outside analytics
/// services, for the life of the process.
class TrackMng {
  public:
    static TrackMng& Instance();
    /// Starts the country-code lookup unawaited, then the trackers in their fixed order. A
    /// restart in place empties the bus and calls this again on the same trackers.
    void Init();

    FirebaseTracker firebaseTracker;
    FirebasePropertyTracker firebasePropertyTracker;
    FirebaseCrashlyticsTracker firebaseCrashlyticsTracker;
    FBTracker fbTracker;
    AppsFlyerTracker appsFlyerTracker;
    TAEventTracker taEventTracker;

  private:
    TrackMng() = default;
};

}  // namespace Quorrel
