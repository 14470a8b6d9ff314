#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/clock/TimeSpan.h"

namespace Vastrel {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar date and time: 100-ns ticks from 0001-01-01 00:00 plus a kind (local, UTC or
/// none). Local means the zone of the process (TZ), with the offset in force at each instant.
/// Two values with a zone (local or UTC) compare, subtract and take durations as instants, so a
/// change to or from summer time neither adds nor removes time; a value with kind none is a bare
/// reading and compares by its reading.
class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The minimum value, kind none.
    constexpr DateTime() = default;
    /// Throws std::out_of_range outside [0, MaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// The instant `ms` milliseconds after 1970-01-01 00:00 UTC, as a UTC value.
    static DateTime FromUnixTimeMilliseconds(int64_t ms);

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(TimeOfDay().Ticks / TimeSpan::TicksPerHour); }
    int Minute() const { return int(TimeOfDay().Ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(TimeOfDay().Ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(TimeOfDay().Ticks / TimeSpan::TicksPerMillisecond % 1000); }
    /// 0 = Sunday … 6 = Saturday.
    int DayOfWeek() const { return int((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    /// Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }

    /// These throw std::out_of_range when the result leaves the representable range. On a local
    /// value, ticks up to hours are real time (the reading jumps across a change of offset);
    /// days and months are calendar steps that keep the time of day.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks); }
    DateTime AddTicks(int64_t delta) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    /// Keeps the time of day; the day is cut to the target month's last day.
    DateTime AddMonths(int months) const;

    /// Local and none are read as device-local time; results clamp to the sentinels.
    DateTime ToUniversalTime() const;
    /// UTC and none are read as UTC; results clamp to the sentinels.
    DateTime ToLocalTime() const;
    DateTime WithKind(DateTimeKind k) const { return DateTime(ticks, k); }
    /// For a local value, the zone offset in force at its instant (for a reading the end of
    /// summer time repeats, the one it was made with, else the later); zero for the other kinds.
    TimeSpan UtcOffset() const;

    /// "2024-07-01T12:30:05.25+02:00": up to seven fraction digits without trailing zeros, then
    /// the offset for a local value, "Z" for UTC and nothing for kind none.
    std::string ToRoundTripString() const;
    /// Reads the round-trip form (the fraction and the zone are optional). A text with an
    /// offset gives a local value in the device zone. Throws std::invalid_argument.
    static DateTime Parse(std::string_view text);
    /// Custom pattern with yyyy, MM, dd, HH, mm, ss and fff; other characters are copied.
    std::string ToString(std::string_view format) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::strong_ordering operator<=>(const DateTime& o) const;
    bool operator==(const DateTime& o) const { return (*this <=> o) == 0; }
    TimeSpan operator-(const DateTime& o) const;
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks); }

  private:
    /// The ticks this value is measured by against `other`: UTC ticks when both have a zone.
    int64_t measureAgainst(const DateTime& other) const;
    /// A local reading moved by real time: through UTC and back.
    DateTime AddRealTicks(int64_t delta) const;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    // The offset (seconds) a local value made from an instant was read with; it alone tells the
    // two instants of a reading repeated at the end of summer time apart.
    bool hasOffset = false;
    int32_t offsetSeconds = 0;
};

}  // namespace Vastrel
