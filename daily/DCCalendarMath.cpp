/*
 * Holds the pure calculations behind the calendar: grid cells, month paging, progress bars and
 * button states. Everything comes in as arguments and nothing is kept between calls.
 */
#include "daily/DCCalendarMath.h"

#include <algorithm>
#include <string>

#include "foundation/clock/DateTimeUtil.h"

namespace Quorrel::DCCalendarMath {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

// With the 1st on a Wednesday (3), day 1 lands in cell 3. The latest case, day 31 after a Saturday
// start (6), is cell 36.
int CellIndex(int firstWeekday, int monthDay) {
    return monthDay + firstWeekday - 1;
}

MonthNavigation Navigation(const DateTime& shown, const DateTime& now) {
    // Months from the shown one to now: 0 allows only prev, 1 to 5 both, 6 only next, and a future
    // month neither.
    const int m = DateTimeUtil::CalcDiffMonth(shown, now);
    return {.prev = m >= 0 && m <= 5, .next = m >= 1 && m <= 6};
}

DateTime StepMonth(const DateTime& date, int months) {
    return date.AddMonths(months);
}

DateTime ClampToToday(const DateTime& date, const DateTime& now) {
    return DateTimeUtil::CalcDiffDay(now, date) > 0 ? now : date;
}

BarPlace SegmentedBar(int n, const DCLogic::Thresholds& thresholds, const std::vector<engine::Vec2>& stepFill,
                      const std::vector<engine::Vec2>& stepPosX) {
    BarPlace place;
    if (stepFill.empty() || stepPosX.empty()) return place;
    // The full-bar place, kept when n is past every threshold or the lists run out of segments.
    place.fill = stepFill[std::min(stepPosX.size(), stepFill.size()) - 1].x;
    place.marker = stepPosX.back().x;
    int prev = 0;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const int t = thresholds[i].first;
        if (n > t) {
            prev = t;
            continue;
        }
        if (i + 1 >= stepFill.size() || i + 1 >= stepPosX.size()) break;
        if (n == t) {
            place.fill = stepFill[i + 1].x;
            place.marker = stepPosX[i].y + 0.5f * (stepPosX[i + 1].x - stepPosX[i].y);
        } else {
            // A segment one day long has no room to fill before its box.
            const int span = t - prev - 1;
            const float r =
                span > 0 ? std::max(static_cast<float>(n - prev) / static_cast<float>(span), 0.0f) : 0.0f;
            place.fill = stepFill[i].x + r * (stepFill[i].y - stepFill[i].x);
            place.marker = stepPosX[i].x + r * (stepPosX[i].y - stepPosX[i].x);
        }
        break;
    }
    return place;
}

BarPlace LinearBar(int n, int daysInMonth, float width) {
    const float f = daysInMonth > 0 ? static_cast<float>(n) / static_cast<float>(daysInMonth) : 0.0f;
    // Zero is the bar's middle: at width 200, 15 of 30 days puts the marker at 0 and 30 of 30 at
    // 100.
    return {.fill = f, .marker = -width / 2 + width * f};
}

float LinearBoxX(int t, int daysInMonth, float width) {
    const float f = daysInMonth > 0 ? static_cast<float>(t) / static_cast<float>(daysInMonth) : 0.0f;
    return f * width - width / 2;
}

BottomButtonStatus ButtonStatus(bool finished, bool paid, int diffFromToday) {
    // Finished is tested first, so a solved day never offers play, paid or not.
    if (finished) return BottomButtonStatus::Solved;
    return paid || diffFromToday == 0 ? BottomButtonStatus::Play : BottomButtonStatus::PlayExpire;
}

std::string DayCountText(int n) {
    return std::to_string(n) + (n <= 1 ? " Day" : " Days");
}

// Levels 1 and 2 give one star, 3 and 4 give two, and only 5 gives three.
int PanelStars(int level) {
    if (level == 5) return 3;
    if (level > 2) return 2;
    return level > 0 ? 1 : 0;
}

}  // namespace Quorrel::DCCalendarMath
