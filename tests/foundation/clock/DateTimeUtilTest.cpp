/*
 * Checks the calendar helpers, the conversion between time stamps and local time, and the limits
 * of the date range. Tables of hand-worked cases drive most tests, with the process time zone
 * fixed wherever a result depends on it. The clock test puts a headless platform in place of the
 * device, so the current time is a number the test chooses. Expected texts carry the offset, so a
 * right reading with a wrong offset fails as well.
 */
#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"
#include "foundation/clock/DateTimeUtil.h"
#include "tests/foundation/TestEnvironment.h"

using Vastrel::DateTime;
using Vastrel::DateTimeKind;
using Vastrel::DateTimeUtil;
using Vastrel::TimeSpan;

TEST(DateTimeUtil, CalendarArithmetic) {
    struct DiffCase {
        DateTime begin, end;
        int days, months;
    };
    // Days count the dates crossed and months the calendar months crossed, whatever the hours
    // between. Two minutes over midnight on 31 March give 1 and 1, nearly 24 hours within one date
    // give 0 and 0, and a step backwards gives negative counts.
    const DiffCase diffs[] = {
        {DateTime(2021, 3, 31, 23, 59), DateTime(2021, 4, 1, 0, 1), 1, 1},
        {DateTime(2021, 4, 1, 0, 1), DateTime(2021, 4, 1, 23, 59), 0, 0},
        {DateTime(2021, 12, 15), DateTime(2022, 1, 1), 17, 1},
        {DateTime(2022, 1, 1), DateTime(2021, 12, 31, 23, 0), -1, -1},
        {DateTime(2020, 2, 28), DateTime(2020, 3, 1), 2, 1},
    };
    for (const auto& c : diffs) {
        EXPECT_EQ(DateTimeUtil::CalcDiffDay(c.begin, c.end), c.days) << c.begin.ToRoundTripString();
        EXPECT_EQ(DateTimeUtil::CalcDiffMonth(c.begin, c.end), c.months) << c.begin.ToRoundTripString();
    }

    for (int day : {1, 14, 28}) {
        // Day 31 does not exist in February, so the result stops at the 28th instead of running
        // into March, and the time of day is kept.
        const DateTime set = DateTimeUtil::SetDay(DateTime(2021, 2, day, 13, 45, 10), 31);
        EXPECT_EQ(set, DateTime(2021, 2, 28, 13, 45, 10));
    }
    EXPECT_EQ(DateTimeUtil::SetDay(DateTime(2024, 2, 3, 8, 0, 0), 29), DateTime(2024, 2, 29, 8, 0, 0));
    EXPECT_EQ(DateTimeUtil::SetDay(DateTime(2024, 5, 3, 0, 0, 0, 0, DateTimeKind::Local), 17).Kind(),
              DateTimeKind::Local);

    struct MonthCase {
        int year, month, days;
    };
    // Century years are leap years only when divisible by 400, hence 28 days for February 1900 and
    // 29 for February 2000.
    for (const auto& c : {MonthCase{2021, 2, 28}, MonthCase{2024, 2, 29}, MonthCase{1900, 2, 28},
                          MonthCase{2000, 2, 29}, MonthCase{2021, 4, 30}, MonthCase{2021, 12, 31}})
        EXPECT_EQ(DateTimeUtil::GetDaysInMonth(DateTime(c.year, c.month, 1)), c.days)
            << c.year << "-" << c.month;
}

TEST(DateTimeUtil, LocalTimeUsesTheOffsetInForceAtTheInstant) {
    struct Case {
        const char* zone;
        int64_t timeStamp;
        const char* text;
    };
    // The two Berlin rows differ by an hour in offset, so taking today's offset for every instant
    // would fail one of them. St John's covers an offset that is negative and not a whole hour.
    const Case cases[] = {
        {"Europe/Berlin", 1720000800000, "2024-07-03T12:00:00+02:00"},  // 10:00 UTC in summer
        {"Europe/Berlin", 1704103200000, "2024-01-01T11:00:00+01:00"},  // 10:00 UTC in winter
        {"UTC", 1720000800000, "2024-07-03T10:00:00+00:00"},
        {"America/St_Johns", 1720000800000, "2024-07-03T07:30:00-02:30"},
    };
    for (const auto& c : cases) {
        // Scoped to one pass of the loop, so the earlier zone is back before the next row sets its
        // own.
        testenv::ScopedTz tz(c.zone);
        const DateTime local = DateTimeUtil::GetLocalDateTime(c.timeStamp);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToRoundTripString(), c.text) << c.zone;
        EXPECT_EQ(DateTimeUtil::GetTimeStamp(local), c.timeStamp) << c.zone;
    }
}

TEST(DateTimeUtil, TimeStampsAndSentinels) {
    testenv::ScopedTz tz("Europe/Berlin");
    struct Case {
        DateTime value;
        int64_t ms;
    };
    // A tick is 100 nanoseconds, so 9999 ticks fall just short of a millisecond and are dropped.
    // One millisecond before the epoch gives -1. MinValue has no zone, yet Berlin's offset is not
    // taken off, as that would lead below tick zero.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(1970, 1, 1, 1, 0, 0, 0, DateTimeKind::Local), 0},
        {DateTime(1970, 1, 1, 1, 0, 0, 0), 0},  // kind none reads as device-local
        {DateTime(2024, 7, 3, 12, 0, 0, 0, DateTimeKind::Local), 1720000800000},
        {DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc), -1},
        {DateTime::FromUnixTimeMilliseconds(1720000800123).AddTicks(9999), 1720000800123},
        {DateTime::MinValue(), -DateTime::UnixEpochTicks / 10000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeUtil::GetTimeStamp(c.value), c.ms) << c.value.ToRoundTripString();

    // A sentinel clamps instead of leaving the range.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
    // Berlin is ahead of UTC, so converting MaxValue to local time would pass the upper end; it
    // stays at the last tick.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::MaxValue().Kind(), DateTimeKind::Unspecified);
    // Clamping belongs to zone conversion; plain arithmetic past either end throws.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
}

TEST(DateTimeUtil, ZonedValuesCompareAsInstantsAndBareReadingsByTicks) {
    testenv::ScopedTz tz("Europe/Berlin");
    const DateTime utc(2024, 7, 3, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 7, 3, 12, 0, 0, 0, DateTimeKind::Local);  // 10:00 UTC
    const DateTime none(2024, 7, 3, 13, 0, 0, 0);
    EXPECT_LT(local, utc);
    EXPECT_EQ((utc - local).TotalHours(), 2.0);
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 7, 3, 10, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_LT(local, none);
    // The bare 13:00 is set against the UTC reading 12:00, giving one hour. Taken as Berlin time
    // it would be 11:00 UTC and the answer would be minus one. GetTimeStamp differs here, since it
    // does read a bare value as local.
    EXPECT_EQ((none - utc).TotalHours(), 1.0);
    EXPECT_EQ((utc - none).Ticks, -TimeSpan::TicksPerHour);
}

TEST(DateTimeUtil, NowReadsTheDeviceClock) {
    testenv::ScopedTz tz("Europe/Berlin");
    engine::HeadlessPlatform platform(std::filesystem::temp_directory_path());
    platform.wallClockMs = 1720000800000;
    engine::setCurrentPlatform(&platform);
    EXPECT_EQ(DateTimeUtil::UtcNow(), DateTime(2024, 7, 3, 10, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTimeUtil::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtil::Now().ToRoundTripString(), "2024-07-03T12:00:00+02:00");
    EXPECT_EQ(DateTimeUtil::GetCurrentMillisecondsInUTC(), 1720000800000);
    platform.wallClockMs += 1999;
    // 1999 ms later the stamp ends in 801999, and whole seconds are cut off, not rounded up to
    // 802.
    EXPECT_EQ(DateTimeUtil::GetCurrentSecondsInUTC(), 1720000801);
    // `platform` is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    engine::setCurrentPlatform(nullptr);
}

TEST(DateTimeUtil, HandCheckedDatesKeepTheirAnswers) {
    testenv::ScopedTz tz("America/Los_Angeles");
    const DateTime july = DateTime::Parse("2018-07-28T07:22:16.0000000-07:00");
    const DateTime august = DateTime::Parse("2018-08-18T07:22:16.0000000-07:00");
    // Only 21 days lie between the two dates, but they fall in neighbouring months, which counts
    // as one.
    EXPECT_EQ(DateTimeUtil::CalcDiffMonth(july, august), 1);
    // Twelve hours back from a morning is the evening before.
    EXPECT_EQ(DateTimeUtil::CalcDiffDay(august, august - TimeSpan::FromHours(12)), -1);

    const DateTime first = DateTimeUtil::SetDay(DateTime(2026, 2, 17, 9, 30, 0), 1);
    EXPECT_EQ(first, DateTime(2026, 2, 1, 9, 30, 0));
    EXPECT_EQ(DateTimeUtil::SetDay(first, 32), DateTime(2026, 2, 28, 9, 30, 0)) << "the month's last day";

    // Los Angeles is behind UTC, so the epoch itself falls on the last day of 1969 there.
    EXPECT_EQ(DateTimeUtil::GetLocalDateTime(0).ToRoundTripString(), "1969-12-31T16:00:00-08:00");
    const DateTime local = DateTime(2026, 5, 3, 14, 0, 0, 0, DateTimeKind::Local);
    // Local time to stamp and back must return the same instant.
    EXPECT_EQ(DateTimeUtil::GetLocalDateTime(DateTimeUtil::GetTimeStamp(local)), local);
    // The lowest value lies some 739 000 days back: the day count neither overflows nor turns.
    EXPECT_GT(DateTimeUtil::CalcDiffDay(DateTime::MinValue(), DateTime(2026, 1, 1)), 739000);
}
