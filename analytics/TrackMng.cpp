#include "analytics/TrackMng.h"

#include "analytics/TAHelp.h"

namespace Quorrel {

TrackMng& TrackMng::Instance() {
    static TrackMng instance;
    return instance;
}

void TrackMng::Init() {
    TAHelp::FetchCountryCode().detach("TAHelp country code");
    taPropertyTracker.Init();
    taEventTracker.Init();
}

void TrackMng::ResetForTest() {
    TrackMng& mng = Instance();
    mng.taPropertyTracker = TAPropertyTracker();
    mng.taEventTracker = TAEventTracker();
}

}  // namespace Quorrel
