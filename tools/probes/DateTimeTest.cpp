/*
 * Runs the date functions on fixed and current times and writes the results to the log. Nothing is
 * compared or asserted, so a person has to read the output. The methods do not depend on each
 * other and can run in any order; the only shared state is the member `a`, which Test16 reads.
 */
#include "tools/probes/DateTimeTest.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/AsyncHelp.h"
#include "tools/probes/ProbeText.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

void log(const char* format, const std::string& value) {
    engine::Log::info(ProbeText::Format(format, value));
}

void logDate(const char* format, const DateTime& time) {
    log(format, ProbeText::Date(time));
}

// The two moments are 21 days apart and lie in different months, so Test10 shows whether a month's
// change counts before a full month has passed.
constexpr const char* kSummerStart = "2018-07-28T07:22:16.0000000-07:00";
constexpr const char* kSummerEnd = "2018-08-18T07:22:16.0000000-07:00";

}  // namespace

void DateTimeTest::Test16() {
    engine::Log::info(ProbeText::Date(a));
    engine::Log::info(std::to_string(DateTimeUtil::CalcDiffDay(a, DateTimeUtil::Now())));
}

// The start is noted after the first wait, so the 2 s are left out and the figure should come to
// about 3000, plus any delay in resuming.
engine::Task<void> DateTimeTest::Test15() {
    co_await Vastrel::AsyncHelp::Delay(2);
    const DateTime noted = DateTimeUtil::Now();
    co_await Vastrel::AsyncHelp::Delay(3);
    const double ms = (DateTimeUtil::Now() - noted).TotalMilliseconds();
    log("Milliseconds: {0}", engine::Culture::formatDouble(ms));
}

void DateTimeTest::Test14() {
    log("c: {0}", std::to_string(DateTimeUtil::GetCurrentSecondsInUTC()));
}

// The starting day is fixed, so the logged number depends on the day of the run.
void DateTimeTest::Test13() {
    const DateTime day(2020, 12, 18, 0, 0, 0, 0, Vastrel::DateTimeKind::Local);
    engine::Log::info("diffDay: " + std::to_string(DateTimeUtil::CalcDiffDay(day, DateTimeUtil::Now())));
}

// Covers the low ends: a zero time stamp and the smallest DateTime.
void DateTimeTest::Test12() {
    logDate("dateTime: {0}", DateTimeUtil::GetLocalDateTime(0));
    logDate("dateTime: {0}", DateTime::MinValue());
}

// A round trip: the date on the second line should be the current time again, as far as the
// stamp's precision allows.
void DateTimeTest::Test11() {
    const int64_t stamp = DateTimeUtil::GetTimeStamp(DateTimeUtil::Now());
    log("timeStamp: {0}", std::to_string(stamp));
    logDate("dateTime: {0}", DateTimeUtil::GetLocalDateTime(stamp));
}

void DateTimeTest::Test10() {
    const int months =
        DateTimeUtil::CalcDiffMonth(DateTime::Parse(kSummerStart), DateTime::Parse(kSummerEnd));
    log("monthDiff: {0}", std::to_string(months));
}

void DateTimeTest::Test9() {
    const DateTime first = DateTimeUtil::SetDay(DateTimeUtil::Now(), 1);
    logDate("dateTime: {0}", first);
    // No month has a day 32, so this takes the path beyond the month's end.
    logDate("dateTime: {0}", DateTimeUtil::SetDay(first, 32));
}

// Both dates are parsed from the same text, so the first two lines match; the current time is read
// once, so the next two match as well.
void DateTimeTest::Test8() {
    const DateTime first = DateTime::Parse(kSummerEnd);
    const DateTime second = DateTime::Parse(kSummerEnd);
    engine::Log::info(ProbeText::Date(first));
    engine::Log::info(ProbeText::Date(second));
    const DateTime now = DateTimeUtil::Now();
    engine::Log::info(ProbeText::Date(now));
    const std::string text = ProbeText::Date(now);
    engine::Log::info(text);
    // In the text's own offset, 12 hours before 07:22 on 18 August is 19:22 on the 17th: less than
    // a day apart, yet across midnight.
    engine::Log::info(std::to_string(DateTimeUtil::CalcDiffDay(first, second.AddHours(-12))));
}

void DateTimeTest::Test7() {
    engine::Log::info("ymdDate: " + DateTimeUtil::Now().ToString("yyyyMMdd"));
}

// The same round trip as Test11, but starting from the UTC millisecond count.
void DateTimeTest::Test1() {
    const int64_t stamp = DateTimeUtil::GetCurrentMillisecondsInUTC();
    log("timeStamp: {0}", std::to_string(stamp));
    logDate("dateTime: {0}", DateTimeUtil::GetLocalDateTime(stamp));
}

}  // namespace Quorrel
