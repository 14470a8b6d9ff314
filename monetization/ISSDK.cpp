#include "monetization/ISSDK.h"

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "sdk/ads/AdNetwork.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

void ISSDK::Init(bool, bool, bool, const std::string& playerId) {
    sdk::AdNetwork::current().init(playerId);
    auto& bus = TrackEventMng::Instance();
    bus.AddEventListener(Vastrel::Track::TrackEventType::EnterForeground,
                         TrackListener::bind<&ISSDK::OnEnterForeground>(this), TrackEventMng::Priority::High);
    bus.AddEventListener(Vastrel::Track::TrackEventType::EnterBackground,
                         TrackListener::bind<&ISSDK::OnEnterBackground>(this), TrackEventMng::Priority::High);
}

void ISSDK::OnEnterForeground(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::EnterForegroundTrackEvent*>(&e)) {
        engine::Log::error("OnEnterForeground Error Type:" + e.Type());
        return;
    }
    isPaused = false;
}

void ISSDK::OnEnterBackground(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::EnterBackgroundTrackEvent*>(&e)) {
        engine::Log::error("OnEnterBackground Error Type:" + e.Type());
        return;
    }
    isPaused = true;
}

}  // namespace Quorrel
