#pragma once

#include <cstdint>

#include "foundation/clock/DateTime.h"

namespace Vastrel {

/// The game's one source of "now" and its date arithmetic. Outside debug builds "now" is the
/// trusted clock's; the device wall clock is the engine platform's when one is set, else the
/// system's.
class DateTimeUtil {
  public:
    /// Set at start-up from AppConfig::debugMode; debug builds always use the plain device clock.
    static inline bool IsDebug = false;

    /// The trusted clock's local (UTC) time; the plain device clock when `IsDebug` or while no
    /// scene exists to hold the trusted clock.
    static DateTime Now();
    static DateTime UtcNow();
    /// The plain device clock, local and UTC.
    static DateTime DeviceNow();
    static DateTime DeviceUtcNow();
    /// Milliseconds from 1970-01-01 00:00 UTC, local and unspecified values read as device-local.
    static int64_t GetTimeStamp(const DateTime& time);
    static int64_t GetCurrentMillisecondsInUTC();
    static int64_t GetCurrentSecondsInUTC();
    /// The device-local time of the instant `timeStamp` ms after the epoch, with the zone
    /// offset in force at that instant.
    static DateTime GetLocalDateTime(int64_t timeStamp);
    static int GetDaysInMonth(const DateTime& date);
    /// Calendar days from the date of `begin` to the date of `end`; the times of day are ignored.
    static int CalcDiffDay(const DateTime& begin, const DateTime& end);
    static int CalcDiffMonth(const DateTime& begin, const DateTime& end);
    /// The same month and time of day on `day`, or on the month's last day when it is shorter.
    static DateTime SetDay(const DateTime& dt, int day);
};

}  // namespace Vastrel
