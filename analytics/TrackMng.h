#pragma once

#include "analytics/AppsFlyerTracker.h"
#include "analytics/FBTracker.h"
#include "analytics/FirebaseCrashlyticsTracker.h"
#include "analytics/FirebasePropertyTracker.h"
#include "analytics/FirebaseTracker.h"
#include "analytics/TAEventTracker.h"
#include "analytics/TAPropertyTracker.h"

namespace Quorrel {

/// The tracker manager: owns the trackers that forward analytics events to the outside analytics
/// services, for the life of the process. The trackers are its fields in their creation order:
/// the mobile-analytics, crash-report, social and attribution trackers first, then the
/// product-analytics properties and events.
class TrackMng {
  public:
    static TrackMng& Instance();
    /// Starts the country-code lookup unawaited, then the trackers: the mobile-analytics and
    /// crash-report ones, the social one, the product-analytics properties (the identity comes
    /// before the events of the same start), the product-analytics events, and the attribution
    /// tracker last, so that its conversion callback finds every tracker subscribed. A restart
    /// in place empties the bus and calls this again on the same trackers.
    void Init();
    /// Fresh trackers, as in a new process (tests).
    static void ResetForTest();

    FirebaseTracker firebaseTracker;
    FirebasePropertyTracker firebasePropertyTracker;
    FirebaseCrashlyticsTracker firebaseCrashlyticsTracker;
    FBTracker fbTracker;
    AppsFlyerTracker appsFlyerTracker;
    TAPropertyTracker taPropertyTracker;
    TAEventTracker taEventTracker;

  private:
    TrackMng() = default;
};

}  // namespace Quorrel
