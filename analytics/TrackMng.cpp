#include "analytics/TrackMng.h"

#include "foundation/core/Util.h"

namespace Quorrel {

TrackMng& TrackMng::Instance() {
    static TrackMng instance;
    return instance;
}

void TrackMng::Init() {
    Vastrel::Util::GetCountryCode().detach("TrackMng country code");
}

}  // namespace Quorrel
