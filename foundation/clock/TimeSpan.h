/*
 * Represents a duration as one signed 64-bit tick count, so arithmetic and comparison are plain
 * integer operations on that count. The From functions multiply whole units into ticks, and the
 * Total functions divide back into fractional units. Nothing checks for overflow: callers must
 * keep results within int64_t, which for FromDays means about 10.6 million days either way.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace Vastrel {

/// A signed length of time in 100-ns ticks: what subtracting two date-times gives.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t Ticks = 0;

    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return {ms * TicksPerMillisecond}; }
    static constexpr TimeSpan FromSeconds(int64_t s) { return {s * TicksPerSecond}; }
    static constexpr TimeSpan FromMinutes(int64_t m) { return {m * TicksPerMinute}; }
    static constexpr TimeSpan FromHours(int64_t h) { return {h * TicksPerHour}; }
    static constexpr TimeSpan FromDays(int64_t d) { return {d * TicksPerDay}; }

    // The cast comes before the division to keep the fraction: 15,000 ticks give 1.5, where
    // integer division would give 1.
    constexpr double TotalMilliseconds() const { return double(Ticks) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return double(Ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return double(Ticks) / TicksPerMinute; }
    constexpr double TotalHours() const { return double(Ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return double(Ticks) / TicksPerDay; }

    constexpr TimeSpan operator-() const { return {-Ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {Ticks + o.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {Ticks - o.Ticks}; }
    // Defaulted, so it compares Ticks and also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace Vastrel
