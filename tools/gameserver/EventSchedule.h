#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {

/// One window of an event: its running number from 1 and its instants, in milliseconds since
/// 1970 UTC, the end excluded.
struct EventWindow {
    int times = 0;
    std::int64_t beginTime = 0;
    std::int64_t endTime = 0;

    bool contains(std::int64_t nowMs) const { return nowMs >= beginTime && nowMs < endTime; }
    /// The window as the client's `ActivityInfo` reads it.
    nlohmann::json toJson() const {
        return {{"times", times}, {"beginTime", beginTime}, {"endTime", endTime}};
    }
};

/// The windows of one event: window n begins `offset` + (n - 1) × `every` after the epoch and
/// lasts `length`.
class EventSchedule {
  public:
    EventSchedule(std::int64_t epochMs, double offsetMinutes, double lengthMinutes, double everyMinutes);

    EventWindow window(int times) const;
    /// The latest window that has begun at `nowMs`; window 1 while none has begun yet.
    EventWindow current(std::int64_t nowMs) const;
    EventWindow next(std::int64_t nowMs) const { return window(current(nowMs).times + 1); }
    /// {"currentActivity", "nextActivity"} as the client's `BothActivitiesInfo` reads it.
    nlohmann::json both(std::int64_t nowMs) const;

  private:
    std::int64_t first;   // begin of window 1
    std::int64_t length;  // milliseconds
    std::int64_t every;
};

}  // namespace Quorrel::GameServer
