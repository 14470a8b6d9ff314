/*
 * Supplies the current time, and day and month arithmetic on DateTime values. Now and UtcNow ask
 * NTPLocalTime when debug is off and a scene manager exists, and the device clock otherwise; the
 * current-timestamp methods build on UtcNow, so they follow the same choice. DeviceNow and
 * DeviceUtcNow bypass it.
 */
#include "foundation/clock/DateTimeUtil.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "foundation/clock/NTPLocalTime.h"

namespace Vastrel {
namespace {

int64_t deviceClockMs() {
    if (engine::hasCurrentPlatform()) return engine::currentPlatform().wallClockUtcMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool trusted() {
    return !DateTimeUtil::IsDebug && engine::SceneManager::exists();
}

}  // namespace

DateTime DateTimeUtil::DeviceUtcNow() {
    return DateTime::FromUnixTimeMilliseconds(deviceClockMs());
}

DateTime DateTimeUtil::DeviceNow() {
    return DeviceUtcNow().ToLocalTime();
}

DateTime DateTimeUtil::UtcNow() {
    return trusted() ? NTPLocalTime::Instance()->UtcNow() : DeviceUtcNow();
}

DateTime DateTimeUtil::Now() {
    return trusted() ? NTPLocalTime::Instance()->Now() : DeviceNow();
}

int64_t DateTimeUtil::GetTimeStamp(const DateTime& time) {
    // A value of kind none is read as local here, and any part of a millisecond is dropped.
    return (time.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

int64_t DateTimeUtil::GetCurrentMillisecondsInUTC() {
    return GetTimeStamp(UtcNow());
}

int64_t DateTimeUtil::GetCurrentSecondsInUTC() {
    return GetCurrentMillisecondsInUTC() / 1000;
}

DateTime DateTimeUtil::GetLocalDateTime(int64_t timeStamp) {
    return DateTime::FromUnixTimeMilliseconds(timeStamp).ToLocalTime();
}

int DateTimeUtil::GetDaysInMonth(const DateTime& date) {
    return DateTime::DaysInMonth(date.Year(), date.Month());
}

// Counts calendar days between the two readings, not elapsed 24-hour spans: 23:59 to 00:01 the
// next day is 1, and an end on an earlier day gives a negative count.
int DateTimeUtil::CalcDiffDay(const DateTime& begin, const DateTime& end) {
    return static_cast<int>((end.Date().Ticks() - begin.Date().Ticks()) / TimeSpan::TicksPerDay);
}

int DateTimeUtil::CalcDiffMonth(const DateTime& begin, const DateTime& end) {
    return (end.Year() - begin.Year()) * 12 + end.Month() - begin.Month();
}

DateTime DateTimeUtil::SetDay(const DateTime& dt, int day) {
    // Day 31 in April becomes 30 and day 0 becomes 1, so the result stays in the same month.
    const int target = std::clamp(day, 1, GetDaysInMonth(dt));
    return dt.AddDays(target - dt.Day());
}

}  // namespace Vastrel
