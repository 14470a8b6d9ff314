/*
 * Checks date arithmetic around the two yearly clock changes in Berlin. Differences and added time
 * spans must follow real elapsed time, while added days and months follow the calendar and keep
 * the time of day. A value without a zone is compared by its reading alone. Each test sets the
 * process time zone for its own scope, so the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include "foundation/clock/DateTimeUtil.h"
#include "tests/foundation/TestEnvironment.h"

using Vastrel::DateTime;
using Vastrel::DateTimeKind;
using Vastrel::DateTimeUtil;
using Vastrel::TimeSpan;

namespace {

// Berlin changes at 01:00 UTC on 2026-03-29 (to +02:00) and on 2026-10-25 (back to +01:00).
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kSpring = 1774746000000;
constexpr int64_t kAutumn = 1792890000000;

}  // namespace

TEST(DateTimeInstant, LocalValuesMeasureRealTimeAcrossAChangeOfOffset) {
    testenv::ScopedTz tz("Europe/Berlin");
    struct Case {
        int64_t fromMs, toMs;
        const char *from, *to;
    };
    // In the first row the clock readings are 80 minutes apart but only 20 minutes pass; in the
    // second the reading goes back 40 minutes while 20 pass. Subtracting readings would give the
    // wrong span, and in the second row the wrong order.
    const Case cases[] = {
        {kSpring - 10 * kMinuteMs, kSpring + 10 * kMinuteMs, "2026-03-29T01:50:00+01:00",
         "2026-03-29T03:10:00+02:00"},
        {kAutumn - 10 * kMinuteMs, kAutumn + 10 * kMinuteMs, "2026-10-25T02:50:00+02:00",
         "2026-10-25T02:10:00+01:00"},
        // The same reading twice, an hour apart.
        {kAutumn - 30 * kMinuteMs, kAutumn + 30 * kMinuteMs, "2026-10-25T02:30:00+02:00",
         "2026-10-25T02:30:00+01:00"},
    };
    for (const Case& c : cases) {
        const DateTime from = DateTimeUtil::GetLocalDateTime(c.fromMs);
        const DateTime to = DateTimeUtil::GetLocalDateTime(c.toMs);
        EXPECT_EQ(from.ToRoundTripString(), c.from);
        EXPECT_EQ(to.ToRoundTripString(), c.to);
        const TimeSpan real = TimeSpan::FromSeconds(double(c.toMs - c.fromMs) / 1000);
        EXPECT_EQ(to - from, real) << c.from;
        EXPECT_LT(from, to) << c.from;
        EXPECT_EQ(from.Add(real), to) << c.from;
        EXPECT_EQ(from.Add(real).ToRoundTripString(), c.to);
        EXPECT_EQ(to.AddSeconds(-real.TotalSeconds()).ToRoundTripString(), c.from);
        // The stored form brings back the instant, the repeated hour included.
        EXPECT_EQ(DateTime::Parse(c.to) - DateTime::Parse(c.from), real) << c.from;
        EXPECT_EQ(DateTimeUtil::GetTimeStamp(DateTime::Parse(c.from)), c.fromMs);
        // One side in local time and the other in UTC must still give the same span.
        EXPECT_EQ(to - DateTimeUtil::GetLocalDateTime(c.fromMs).ToUniversalTime(), real);
    }
}

TEST(DateTimeInstant, DaysAndMonthsStepTheCalendarAndKeepTheTimeOfDay) {
    testenv::ScopedTz tz("Europe/Berlin");
    const DateTime noon(2026, 3, 28, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(noon.AddDays(1).ToRoundTripString(), "2026-03-29T12:00:00+02:00");
    // The night between loses an hour, so noon to noon is 23 hours, not 24.
    EXPECT_EQ((noon.AddDays(1) - noon).TotalHours(), 23.0);
    EXPECT_EQ(noon.AddMonths(7).ToRoundTripString(), "2026-10-28T12:00:00+01:00");
    EXPECT_EQ(DateTimeUtil::SetDay(noon, 30).ToRoundTripString(), "2026-03-30T12:00:00+02:00");
    // Thirteen hours after noon is 01:00 the next day: the count follows calendar dates, not full
    // 24-hour periods.
    EXPECT_EQ(DateTimeUtil::CalcDiffDay(noon, noon.AddHours(13)), 1);
}

TEST(DateTimeInstant, AReadingWithoutAZoneComparesByItsReading) {
    testenv::ScopedTz tz("Europe/Berlin");
    const DateTime local(2026, 7, 3, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime none(2026, 7, 3, 12, 0, 0);
    EXPECT_EQ(local, none);
    // Converting the zoneless value from UTC would put the two readings hours apart; by reading
    // alone they differ by exactly the added hour.
    EXPECT_EQ((none.AddHours(1) - local).TotalHours(), 1.0);
    EXPECT_LT(local, DateTime::MaxValue());
    EXPECT_GT(local, DateTime::MinValue());
    // Arithmetic must not quietly give a zoneless value a zone.
    EXPECT_EQ(none.AddHours(1).Kind(), DateTimeKind::Unspecified);
}
