/*
 * Computes repeating event windows from a start, a length and a period, all held in milliseconds.
 * Windows are numbered from 1, and both() pairs the current one with the next.
 */
#include "tools/gameserver/EventSchedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorrel::GameServer {
namespace {

std::int64_t minutesToMs(double minutes) {
    return static_cast<std::int64_t>(std::llround(minutes * 60000.0));
}

}  // namespace

EventSchedule::EventSchedule(std::int64_t epochMs, double offsetMinutes, double lengthMinutes,
                             double everyMinutes)
    : first(epochMs + minutesToMs(offsetMinutes)),
      length(minutesToMs(lengthMinutes)),
      every(std::max<std::int64_t>(1, minutesToMs(everyMinutes))) {}

EventWindow EventSchedule::window(int times) const {
    const std::int64_t begin = first + static_cast<std::int64_t>(times - 1) * every;
    return {.times = times, .beginTime = begin, .endTime = begin + length};
}

EventWindow EventSchedule::current(std::int64_t nowMs) const {
    if (nowMs < first) return window(1);
    // With first 1000 and every 500, a time of 2100 gives 1100 / 500 + 1 = 3, the window that
    // begins at 2000.
    const std::int64_t n = (nowMs - first) / every + 1;
    // Stops one short of the int maximum, so that times + 1 still fits.
    return window(static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max() - 1)));
}

nlohmann::json EventSchedule::both(std::int64_t nowMs) const {
    return {{"currentActivity", current(nowMs).toJson()}, {"nextActivity", next(nowMs).toJson()}};
}

}  // namespace Quorrel::GameServer
