/*
 * Creates the single tracker manager on first use and starts its trackers in a fixed order.
 */
#include "analytics/TrackMng.h"

#include "analytics/TAHelp.h"

namespace Quorrel {

TrackMng& TrackMng::Instance() {
    static TrackMng instance;
    return instance;
}

void TrackMng::Init() {
    // Detached, so the trackers start without waiting for the network; the first profile may
    // therefore go out without a country code.
    TAHelp::FetchCountryCode().detach("TAHelp country code");
    firebaseTracker.Init();
    firebasePropertyTracker.Init();
    firebaseCrashlyticsTracker.Init();
    fbTracker.Init();
    taPropertyTracker.Init();
    taEventTracker.Init();
    // Last: the conversion data it raises find every other listener in place.
    appsFlyerTracker.Init();
}

void TrackMng::ResetForTest() {
    // Assigns into the existing instance, so references to it stay valid.
    TrackMng& mng = Instance();
    mng.firebaseTracker = FirebaseTracker();
    mng.firebasePropertyTracker = FirebasePropertyTracker();
    mng.firebaseCrashlyticsTracker = FirebaseCrashlyticsTracker();
    mng.fbTracker = FBTracker();
    mng.appsFlyerTracker = AppsFlyerTracker();
    mng.taPropertyTracker = TAPropertyTracker();
    mng.taEventTracker = TAEventTracker();
}

}  // namespace Quorrel
