/*
 * Checks the arithmetic behind the daily calendar page: cell positions, month navigation, progress
 * bars, short texts and the state of the bottom button. The functions take everything they need as
 * arguments, including the current date, so no harness, tables or player records are set up.
 * Expected values are worked out by hand from small inputs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "daily/DCCalendarMath.h"

namespace math = Quorrel::DCCalendarMath;
using Quorrel::BottomButtonStatus;
using Vastrel::DateTime;

namespace {

TEST(DailyPageMathCells, TheFirstFallsOnItsWeekdayAndTheLastCellFollows) {
    // 2026-03-01 is a Sunday, 2026-08-01 a Saturday (a 31-day month).
    const DateTime sunday(2026, 3, 1), saturday(2026, 8, 1);
    // Guards the chosen dates themselves; weekdays count from Sunday as 0.
    ASSERT_EQ(sunday.DayOfWeek(), 0);
    ASSERT_EQ(saturday.DayOfWeek(), 6);
    EXPECT_EQ(math::CellIndex(sunday.DayOfWeek(), 1), 0);
    EXPECT_EQ(math::CellIndex(saturday.DayOfWeek(), 1), 6);
    // The index is weekday plus day minus 1, here 6 + 31 - 1 = 36, so the longest layout needs 37
    // cells.
    EXPECT_EQ(math::CellIndex(saturday.DayOfWeek(), 31), 36);
}

// Going back is allowed until the sixth month is reached, going forward whenever the shown month
// is not the current one.
struct NavCase {
    int monthsBack;
    bool prev, next;
};

TEST(DailyPageMathNavigation, SixMonthsBackAndNeverPastTheCurrentMonth) {
    const DateTime now(2026, 9, 15);
    for (const NavCase c :
         {NavCase{0, true, false}, NavCase{1, true, true}, NavCase{5, true, true}, NavCase{6, false, true}}) {
        const auto nav = math::Navigation(now.AddMonths(-c.monthsBack), now);
        EXPECT_EQ(nav.prev, c.prev) << c.monthsBack;
        EXPECT_EQ(nav.next, c.next) << c.monthsBack;
    }
}

TEST(DailyPageMathNavigation, MonthStepsKeepTheDayOrTakeTheShorterMonthsLast) {
    EXPECT_EQ(math::StepMonth(DateTime(2026, 3, 31), -1).ToString("yyyyMMdd"), "20260228");
    EXPECT_EQ(math::StepMonth(DateTime(2028, 3, 31), -1).ToString("yyyyMMdd"), "20280229");
    EXPECT_EQ(math::StepMonth(DateTime(2026, 1, 12), 1).ToString("yyyyMMdd"), "20260212");
    // Into the current month past today: today.
    const DateTime now(2026, 3, 10);
    // 25 February steps to 25 March, which lies after the 10th and is pulled back to it.
    EXPECT_EQ(math::ClampToToday(math::StepMonth(DateTime(2026, 2, 25), 1), now).ToString("yyyyMMdd"),
              "20260310");
}

// The page's template: three boxes, four segments.
const std::vector<engine::Vec2> kFill{{0.0f, 0.2f}, {0.3f, 0.6f}, {0.7f, 0.9f}, {1.0f, 1.0f}};
// Start and end of the marker in each segment. The gaps between pairs, such as -250 to -150, are
// where the boxes sit.
const std::vector<engine::Vec2> kPos{{-400, -250}, {-150, 50}, {150, 350}, {400, 400}};
// Each entry pairs a day count with its amount; the last day count is the length of March.
const Quorrel::DCLogic::Thresholds kMarch{{5, 100}, {15, 300}, {31, 500}};

struct BarCase {
    int n;
    float fill, marker;
};

// Within a segment the share is (n - prev) / (t - prev - 1). Four days give 4/4 and fill the first
// segment; six days give 1/9 of the second. On a box day the fill jumps to the next segment's
// start and the marker stands midway across the gap: for 5 days, between -250 and -150, at -200.
TEST(DailyPageMathBar, SegmentsEndADayShortOfEachBox) {
    for (const BarCase c : {BarCase{0, 0.0f, -400}, BarCase{4, 0.2f, -250}, BarCase{5, 0.3f, -200},
                            BarCase{6, 0.3f + 1.0f / 9 * 0.3f, -150 + 1.0f / 9 * 200}, BarCase{15, 0.7f, 100},
                            BarCase{31, 1.0f, 375}}) {
        const auto bar = math::SegmentedBar(c.n, kMarch, kFill, kPos);
        EXPECT_NEAR(bar.fill, c.fill, 1e-4) << c.n;
        EXPECT_NEAR(bar.marker, c.marker, 1e-3) << c.n;
    }
}

TEST(DailyPageMathBar, ASegmentOfOneDayFillsNothingInsteadOfDividingByZero) {
    // With the first box at day 1 the share would be 0/0. A NaN result would fail the equality
    // checks below.
    const Quorrel::DCLogic::Thresholds tight{{1, 100}, {2, 300}, {31, 500}};
    const auto atZero = math::SegmentedBar(0, tight, kFill, kPos);
    EXPECT_EQ(atZero.fill, 0.0f) << "t - prev - 1 is 0";
    EXPECT_EQ(atZero.marker, -400);
}

// Zero takes the singular form. Stars follow (level + 1) / 2 in whole numbers, so 3 and 4 both
// give 2.
TEST(DailyPageMathTexts, DayCountsAndPanelStars) {
    EXPECT_EQ(math::DayCountText(0), "0 Day");
    EXPECT_EQ(math::DayCountText(1), "1 Day");
    EXPECT_EQ(math::DayCountText(2), "2 Days");
    for (const auto& [level, stars] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}})
        EXPECT_EQ(math::PanelStars(level), stars) << level;
}

// diff is in days relative to today: 0 is today, negative values are past days.
struct ButtonCase {
    const char* name;
    bool finished, paid;
    int diff;
    BottomButtonStatus status;
};

// Finished is decided first: the last case is an unpaid past day and still shows as solved.
TEST(DailyPageMathButton, PlayPayOrBackToNormal) {
    for (const ButtonCase c :
         {ButtonCase{"today", false, false, 0, BottomButtonStatus::Play},
          ButtonCase{"yesterday unpaid", false, false, -1, BottomButtonStatus::PlayExpire},
          ButtonCase{"yesterday paid", false, true, -1, BottomButtonStatus::Play},
          ButtonCase{"finished", true, false, -3, BottomButtonStatus::Solved}})
        EXPECT_EQ(math::ButtonStatus(c.finished, c.paid, c.diff), c.status) << c.name;
}

// The bar is centred on 0, so the marker is (15/30 - 0.5) * 800 = 0, and a box on the last day
// lands at half the width, 300 of 600.
TEST(DailyPageMathBar, TheCalendarsLinearBarAtHalfAMonth) {
    const auto bar = math::LinearBar(15, 30, 800);
    EXPECT_FLOAT_EQ(bar.fill, 0.5f);
    EXPECT_FLOAT_EQ(bar.marker, 0.0f);
    EXPECT_FLOAT_EQ(math::LinearBoxX(15, 30, 600), 0.0f) << "box 1 in the middle";
    EXPECT_FLOAT_EQ(math::LinearBoxX(30, 30, 600), 300.0f);
}

}  // namespace
