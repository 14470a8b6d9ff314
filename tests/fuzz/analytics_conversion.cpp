// Feeds bytes to the attribution tracker as the SDK's conversion data. Nothing may escape: the
// tracker runs inside the SDK's delivery, and a raised "ConversionData" must carry the text as
// it came.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/AppsFlyerTracker.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quorrel::AppsFlyerTracker tracker;
    static std::string raised;
    static const bool listening = [] {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            Quorrel::TrackEventType::ConversionData,
            Vastrel::Track::TrackListener::keyed(
                &raised, "fuzz",
                [](Vastrel::Track::TrackEvent& e) {
                    raised = static_cast<Quorrel::ConversionDataTrackEvent&>(e).Data.value_or("");
                }),
            Vastrel::Track::TrackEventMng::Priority::Low);
        return true;
    }();
    (void)listening;
    const std::string text(reinterpret_cast<const char*>(data), size);
    raised.clear();
    tracker.didReceiveConversionData(text);
    if (!raised.empty() && raised != text) __builtin_trap();
    return 0;
}
