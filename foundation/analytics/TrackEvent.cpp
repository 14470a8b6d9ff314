#include "foundation/analytics/TrackEvent.h"

#include "engine/core/Log.h"
#include "foundation/analytics/TrackEventMng.h"

namespace Vastrel::Track {

void TrackEvent::Trigger() {
    // The JSON is built even while the log is off, so a fault in it shows in every build.
    const std::string json = Data::JsonMapper::Dump(LogJson());
    engine::Log::info("<color=yellow>" + type + ": " + json + "</color>");
    TrackEventMng::Instance().DispatchEvent(*this);
}

}  // namespace Vastrel::Track
