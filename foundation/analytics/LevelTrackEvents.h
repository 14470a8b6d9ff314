#pragma once

// Level events.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "foundation/analytics/TrackEvent.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

using Vastrel::Data::NullableString;
using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventOf;

/// Base of the four level-end events; never raised itself. The last three members are set for
/// daily levels only and stay null, 0 and false for regular ones.
class LevelTrackEvent : public TrackEventOf<LevelTrackEvent> {
  public:
    explicit LevelTrackEvent(std::string_view type) : TrackEventOf(type) {}
    int FinishEnergy{};
    NullableString YmdDate{};
    int Step{};
    bool IsToday{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("FinishEnergy", FinishEnergy);
        v.field("YmdDate", YmdDate);
        v.field("Step", Step);
        v.field("IsToday", IsToday);
    }
};

/// "LevelUp": the player's level went up by one.
class LevelUpTrackEvent : public TrackEventOf<LevelUpTrackEvent> {
  public:
    LevelUpTrackEvent() : TrackEventOf(TrackEventType::LevelUp) {}
};

/// "LevelStart": the game screen begins a level.
class LevelStartTrackEvent : public TrackEventOf<LevelStartTrackEvent> {
  public:
    LevelStartTrackEvent() : TrackEventOf(TrackEventType::LevelStart) {}
    int StartEnergy{};
    int Stage{};
    float DarkDiff{};
    NullableString YmdDate{};
    int Step{};
    bool IsToday{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("StartEnergy", StartEnergy);
        v.field("Stage", Stage);
        v.field("DarkDiff", DarkDiff);
        v.field("YmdDate", YmdDate);
        v.field("Step", Step);
        v.field("IsToday", IsToday);
    }
};

/// "LevelSucc": a level was won, before the player's level goes up.
class LevelSuccTrackEvent : public TrackEventOf<LevelSuccTrackEvent, LevelTrackEvent> {
  public:
    LevelSuccTrackEvent() : TrackEventOf(TrackEventType::LevelSucc) {}
};

/// "LevelFailTimeout": a level ran out of time; never raised.
class LevelFailTimeoutTrackEvent : public TrackEventOf<LevelFailTimeoutTrackEvent, LevelTrackEvent> {
  public:
    LevelFailTimeoutTrackEvent() : TrackEventOf(TrackEventType::LevelFailTimeout) {}
};

/// "LevelFailOutOfCell": the player gave up with a full tray.
class LevelFailOutOfCellTrackEvent : public TrackEventOf<LevelFailOutOfCellTrackEvent, LevelTrackEvent> {
  public:
    LevelFailOutOfCellTrackEvent() : TrackEventOf(TrackEventType::LevelFailOutOfCell) {}
};

/// "LevelQuit": a started level was abandoned.
class LevelQuitTrackEvent : public TrackEventOf<LevelQuitTrackEvent, LevelTrackEvent> {
  public:
    LevelQuitTrackEvent() : TrackEventOf(TrackEventType::LevelQuit) {}
};

/// "LevelStep": one tile left the board for the tray.
class LevelStepTrackEvent : public TrackEventOf<LevelStepTrackEvent> {
  public:
    LevelStepTrackEvent() : TrackEventOf(TrackEventType::LevelStep) {}
};

}  // namespace Quorrel
