/*
 * Subscribes one adaptor to the level-end, tool-use and continue events of the tracking bus and
 * checks that an event has the class its handler expects. Nothing is heard until Init has run; the
 * handlers change no state and only log an error on a mismatch.
 */
#include "board/LevelDiffAutoAdaptor.h"

#include "engine/core/Log.h"
#include "foundation/tracking/LevelTrackEvents.h"
#include "foundation/tracking/ToolTrackEvents.h"
#include "foundation/tracking/TrackEventMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

// The listeners are bound to this object's address, so it must stay alive and in place for as long
// as they are registered.
void LevelDiffAutoAdaptor::Init() {
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    for (auto type :
         {TrackEventType::LevelQuit, TrackEventType::LevelFailTimeout, TrackEventType::LevelFailOutOfCell})
        bus.AddEventListener(type, TrackListener::bind<&LevelDiffAutoAdaptor::OnLevelEnd>(this), low);
    for (auto type : {TrackEventType::Shuffle, TrackEventType::Hint, TrackEventType::Grid})
        bus.AddEventListener(type, TrackListener::bind<&LevelDiffAutoAdaptor::OnToolUse>(this), low);
    bus.AddEventListener(TrackEventType::OutOfCellContinue,
                         TrackListener::bind<&LevelDiffAutoAdaptor::OnOutOfCellContinue>(this), low);
}

void LevelDiffAutoAdaptor::OnLevelEnd(Vastrel::Track::TrackEvent& e) {
    // Casting the pointer rather than the reference makes a wrong class yield null, so it ends in
    // a log line instead of an exception.
    if (!dynamic_cast<LevelTrackEvent*>(&e))
        engine::Log::error("LevelDiffAutoAdaptor OnLevelEnd Error Type:" + e.Type());
}

void LevelDiffAutoAdaptor::OnToolUse(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<ToolUseTrackEvent*>(&e))
        engine::Log::error("LevelDiffAutoAdaptor OnToolUse Error Type:" + e.Type());
}

void LevelDiffAutoAdaptor::OnOutOfCellContinue(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<OutOfCellContinueTrackEvent*>(&e))
        engine::Log::error("LevelDiffAutoAdaptor OnOutOfCellContinue Error Type:" + e.Type());
}

}  // namespace Quorrel
