#pragma once

// Tool, continue and refill events.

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

/// Payload of the three tool events (coins paid, and whether coins paid for it); never raised itself.
class ToolUseTrackEvent : public TrackEventOf<ToolUseTrackEvent> {
  public:
    explicit ToolUseTrackEvent(std::string_view type) : TrackEventOf(type) {}
    int CostCash{};
    bool IsUseCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("CostCash", CostCash);
        v.field("IsUseCash", IsUseCash);
    }
};

/// "Shuffle": the shuffle tool was used.
class ShuffleTrackEvent : public TrackEventOf<ShuffleTrackEvent, ToolUseTrackEvent> {
  public:
    ShuffleTrackEvent() : TrackEventOf(TrackEventType::Shuffle) {}
};

/// "Hint": the hint tool was used.
class HintTrackEvent : public TrackEventOf<HintTrackEvent, ToolUseTrackEvent> {
  public:
    HintTrackEvent() : TrackEventOf(TrackEventType::Hint) {}
};

/// "Grid": the take-out tool was used.
class GridTrackEvent : public TrackEventOf<GridTrackEvent, ToolUseTrackEvent> {
  public:
    GridTrackEvent() : TrackEventOf(TrackEventType::Grid) {}
};

/// "OutOfCellContinue": the player paid to go on with a full tray.
class OutOfCellContinueTrackEvent : public TrackEventOf<OutOfCellContinueTrackEvent> {
  public:
    OutOfCellContinueTrackEvent() : TrackEventOf(TrackEventType::OutOfCellContinue) {}
    NullableString ContinueType{};
    int CostCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("ContinueType", ContinueType);
        v.field("CostCash", CostCash);
    }
};

/// "TimeoutContinue": the player bought more time.
class TimeoutContinueTrackEvent : public TrackEventOf<TimeoutContinueTrackEvent> {
  public:
    TimeoutContinueTrackEvent() : TrackEventOf(TrackEventType::TimeoutContinue) {}
    int CostCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("CostCash", CostCash);
    }
};

/// "RefillEnergy": lives were refilled with coins.
class RefillEnergyTrackEvent : public TrackEventOf<RefillEnergyTrackEvent> {
  public:
    RefillEnergyTrackEvent() : TrackEventOf(TrackEventType::RefillEnergy) {}
    int CostCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("CostCash", CostCash);
    }
};

/// "DCPlayExpire": a missed daily-challenge day was bought for replay.
class DCPlayExpireTrackEvent : public TrackEventOf<DCPlayExpireTrackEvent> {
  public:
    DCPlayExpireTrackEvent() : TrackEventOf(TrackEventType::DCPlayExpire) {}
    int CostCash{};
    NullableString YmdDate{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("CostCash", CostCash);
        v.field("YmdDate", YmdDate);
    }
};

}  // namespace Quorrel
