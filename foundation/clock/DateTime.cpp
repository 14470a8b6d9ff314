/*
 * Calendar arithmetic on one 64-bit count of 100-ns ticks. Dates are turned into day numbers and
 * back by two inverse functions; a local value stores its wall-clock reading, not its instant, so
 * measuring it in real time first subtracts the zone offset. ToLocalTime records the offset it
 * used, and UtcOffset reuses that while it still fits the process zone. Conversions between zones
 * clamp at the ends of the range, whereas the arithmetic checks the range and throws.
 */
#include "foundation/clock/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Vastrel {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306
    // and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of daysFromCivil. Day 0 becomes 719468, so era 4 and doe 135080; taking the leap days
// out gives yoe 369, doy 306 and mp 10, which is January, and the year goes up by one to 1970.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

Civil civilOf(int64_t ticks) {
    return civilFromDays(ticks / kTicksPerDay - kEpochDays);
}

// Rounds towards minus infinity where C++ division rounds towards zero: floorDiv(-1, 12) is -1,
// not 0. Readings before 1970 need this to fall in the right second.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Offset of the process zone from UTC, in seconds, at a Unix instant.
int64_t zoneOffsetAt(int64_t unixSeconds) {
    // Each look-up re-reads the zone (a file check on every call), and the clock is read several
    // times a frame: the last answers are kept while TZ names the same zone.
    struct Answer {
        int64_t second;
        int64_t offset;
    };
    thread_local std::optional<std::string> zone;
    thread_local std::array<Answer, 8> answers{};
    thread_local size_t held = 0, next = 0;
    const char* tz = std::getenv("TZ");
    // An environment value cannot contain a NUL, so this marker differs from every real TZ, the
    // empty one included.
    const std::string current = tz ? tz : std::string("\0unset", 6);
    if (zone != current) {
        zone = current;
        held = next = 0;
        tzset();  // localtime_r need not notice a changed TZ by itself
    }
    for (size_t i = 0; i < held; ++i)
        if (answers[i].second == unixSeconds) return answers[i].offset;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    const int64_t offset = localtime_r(&t, &local) ? local.tm_gmtoff : 0;
    answers[next] = {unixSeconds, offset};
    next = (next + 1) % answers.size();
    held = std::min(held + 1, answers.size());
    return offset;
}

DateTime clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

int64_t checkedTicks(double ticks) {
    // Written as a negated test so that NaN, which fails both comparisons, throws too instead of
    // reaching the cast.
    if (!(ticks >= 0 && ticks <= double(DateTime::MaxTicks)))
        throw std::out_of_range("DateTime: result outside the representable range");
    return static_cast<int64_t>(ticks);
}

void appendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (int(digits.size()) < width) out.append(size_t(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime: ticks outside the representable range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: no such date or time");
    const int64_t days = daysFromCivil(year, month, day) + kEpochDays;
    ticks = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
            int64_t(millisecond) * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t ms) {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc).AddTicks(ms * TimeSpan::TicksPerMillisecond);
}

int DateTime::Year() const {
    return civilOf(ticks).year;
}
int DateTime::Month() const {
    return civilOf(ticks).month;
}
int DateTime::Day() const {
    return civilOf(ticks).day;
}

DateTime DateTime::AddTicks(int64_t delta) const {
    if ((delta > 0 && ticks > MaxTicks - delta) || (delta < 0 && ticks < -delta))
        throw std::out_of_range("DateTime: result outside the representable range");
    // For a local value the reading is only range-checked above; the move itself goes through UTC.
    // Where the offset goes from +01:00 to +02:00 at 01:00 UTC, 01:30 plus one hour is 00:30 UTC,
    // then 01:30 UTC, which reads 03:30.
    if (kind == DateTimeKind::Local) return AddRealTicks(delta);
    return DateTime(ticks + delta, kind);
}

DateTime DateTime::AddRealTicks(int64_t delta) const {
    const int64_t utc = ticks - UtcOffset().Ticks;
    return clamped(utc + delta, DateTimeKind::Utc).ToLocalTime();
}

// Rounds to whole milliseconds, halves away from zero, and AddSeconds, AddMinutes and AddHours
// inherit that: AddSeconds(0.0004) moves nothing.
DateTime DateTime::AddMilliseconds(double ms) const {
    const double delta = std::round(ms) * double(TimeSpan::TicksPerMillisecond);
    const int64_t result = checkedTicks(double(ticks) + delta);
    if (kind == DateTimeKind::Local) return AddRealTicks(result - ticks);
    return DateTime(result, kind);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddMilliseconds(hours * 3'600'000.0);
}
// Moves the reading without going through UTC, so whole days keep a local value's time of day. The
// result carries no recorded offset; UtcOffset looks up the one for the new date.
DateTime DateTime::AddDays(double days) const {
    const double delta = std::round(days * 86'400'000.0) * double(TimeSpan::TicksPerMillisecond);
    return DateTime(checkedTicks(double(ticks) + delta), kind);
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = civilOf(ticks);
    // Months are counted on one line from year 0. 2024-01-31 plus one month is index 24289, so
    // year 2024 and month 2, and the day drops from 31 to 29.
    const int64_t index = int64_t(c.year) * 12 + (c.month - 1) + months;
    const int64_t year = floorDiv(index, 12);
    const int month = int(index - year * 12) + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: result outside the representable range");
    const int day = std::min(c.day, DaysInMonth(int(year), month));
    return DateTime(DateTime(int(year), month, day).ticks + TimeOfDay().Ticks, kind);
}

TimeSpan DateTime::UtcOffset() const {
    if (kind != DateTimeKind::Local) return {};
    const int64_t localSeconds = floorDiv(ticks - UnixEpochTicks, kTicksPerSecond);
    // The process zone may have changed since the value was made: its offset must still give
    // the reading.
    if (hasOffset && zoneOffsetAt(localSeconds - offsetSeconds) == offsetSeconds)
        return TimeSpan::FromSeconds(offsetSeconds);
    // The offset at the local reading first, then at the instant that gives (the two differ
    // only around a change of offset).
    int64_t offset = zoneOffsetAt(localSeconds);
    // The first look-up treats the reading as if it were UTC, which can land beyond a change. With
    // +01:00 going to +02:00 at 01:00 UTC, a reading of 01:30 first finds +02:00; the second
    // look-up, at 23:30 UTC the day before, finds the right +01:00.
    const int64_t second = zoneOffsetAt(localSeconds - offset);
    if (second != offset) offset = second;
    return TimeSpan::FromSeconds(offset);
}

// A value of kind none takes the local path. Near the ends of the range the result is clamped: the
// minimum value at +02:00 would be negative and stays at 0 ticks.
DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    const DateTime local = kind == DateTimeKind::Local ? *this : WithKind(DateTimeKind::Local);
    return clamped(ticks - local.UtcOffset().Ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    const int64_t offset = zoneOffsetAt(floorDiv(ticks - UnixEpochTicks, kTicksPerSecond));
    DateTime local = clamped(ticks + offset * kTicksPerSecond, DateTimeKind::Local);
    local.hasOffset = true;
    local.offsetSeconds = static_cast<int32_t>(offset);
    return local;
}

// Both sides must be measured by the same rule, so each call looks at both kinds. 14:00 at +02:00
// equals 12:00 UTC by instant and a bare 14:00 by reading, though those two are not equal to each
// other.
int64_t DateTime::measureAgainst(const DateTime& other) const {
    if (kind == DateTimeKind::Unspecified || other.kind == DateTimeKind::Unspecified) return ticks;
    return kind == DateTimeKind::Local ? ticks - UtcOffset().Ticks : ticks;
}

std::strong_ordering DateTime::operator<=>(const DateTime& o) const {
    return measureAgainst(o) <=> o.measureAgainst(*this);
}

TimeSpan DateTime::operator-(const DateTime& o) const {
    return {measureAgainst(o) - o.measureAgainst(*this)};
}

std::string DateTime::ToRoundTripString() const {
    std::string out = ToString("yyyy-MM-ddTHH:mm:ss");
    int64_t fraction = ticks % kTicksPerSecond;
    // The zero test also keeps the loop from running forever. 50 ms is 500000 ticks: five zeros
    // are stripped, leaving 5 with a width of two, and the padding restores the zero in .05.
    if (fraction != 0) {
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        out += '.';
        appendPadded(out, fraction, digits);
    }
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const int64_t minutes = UtcOffset().Ticks / TimeSpan::TicksPerMinute;
        out += minutes < 0 ? '-' : '+';
        appendPadded(out, std::abs(minutes) / 60, 2);
        out += ':';
        appendPadded(out, std::abs(minutes) % 60, 2);
    }
    return out;
}

DateTime DateTime::Parse(std::string_view text) {
    size_t pos = 0;
    auto fail = [&]() -> std::invalid_argument {
        return std::invalid_argument("DateTime: cannot read \"" + std::string(text) + "\"");
    };
    auto number = [&](int width) {
        if (pos + size_t(width) > text.size()) throw fail();
        int v = 0;
        for (int i = 0; i < width; ++i) {
            const char c = text[pos++];
            if (c < '0' || c > '9') throw fail();
            v = v * 10 + (c - '0');
        }
        return v;
    };
    auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) throw fail();
        ++pos;
    };
    const int year = number(4);
    expect('-');
    const int month = number(2);
    expect('-');
    const int day = number(2);
    expect('T');
    const int hour = number(2);
    expect(':');
    const int minute = number(2);
    expect(':');
    const int second = number(2);
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) throw fail();
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) throw fail();
        // Scales the fraction to ticks: .25 is read as 25 with two digits and multiplied by ten
        // five times, giving 2500000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    DateTime value;
    try {
        value = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    } catch (const std::out_of_range&) {
        throw fail();
    }
    if (pos == text.size()) return value;
    if (text[pos] == 'Z' && pos + 1 == text.size()) return value.WithKind(DateTimeKind::Utc);
    if (text[pos] != '+' && text[pos] != '-') throw fail();
    const int sign = text[pos++] == '-' ? -1 : 1;
    const int offsetHours = number(2);
    expect(':');
    const int offsetMinutes = number(2);
    if (pos != text.size() || offsetHours > 14 || offsetMinutes > 59) throw fail();
    const int64_t offset = sign * (int64_t(offsetHours) * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
    // The offset in the text only fixes the instant and is not kept: 12:30+02:00 reads 10:30 where
    // the process zone is UTC.
    return clamped(value.ticks - offset, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::ToString(std::string_view format) const {
    const Civil c = civilOf(ticks);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        // Near the end of the format substr returns a shorter piece, which cannot match, so no
        // bound check is needed. Matching is case-sensitive, MM for months and mm for minutes, and
        // a lone M is copied as it stands.
        auto token = [&](std::string_view t) { return format.substr(i, t.size()) == t; };
        if (token("yyyy")) {
            appendPadded(out, c.year, 4), i += 4;
        } else if (token("MM")) {
            appendPadded(out, c.month, 2), i += 2;
        } else if (token("dd")) {
            appendPadded(out, c.day, 2), i += 2;
        } else if (token("HH")) {
            appendPadded(out, Hour(), 2), i += 2;
        } else if (token("mm")) {
            appendPadded(out, Minute(), 2), i += 2;
        } else if (token("ss")) {
            appendPadded(out, Second(), 2), i += 2;
        } else if (token("fff")) {
            appendPadded(out, Millisecond(), 3), i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

bool DateTime::IsLeapYear(int year) {
    // 1900 is not a leap year; 2000 and 2024 are.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: no such month");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace Vastrel
