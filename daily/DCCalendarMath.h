#pragma once

#include <vector>

#include "daily/DCLogic.h"
#include "engine/core/Math.h"
#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The action button under a calendar.
enum class BottomButtonStatus { None = 0, Play = 1, PlayExpire = 2, Solved = 3 };

/// The arithmetic the daily page and the calendar screen share, kept free of widgets so both
/// show a month the same way.
namespace DCCalendarMath {

/// Six weeks of seven days, Sunday first.
inline constexpr int CellCount = 42;

/// The grid cell of day `monthDay` in a month whose 1st falls on `firstWeekday` (Sunday 0).
int CellIndex(int firstWeekday, int monthDay);

struct MonthNavigation {
    bool prev = false;
    bool next = false;
};
/// The page reaches back six months before the current one and never past it.
MonthNavigation Navigation(const Vastrel::DateTime& shown, const Vastrel::DateTime& now);

/// One month back or forward with the day kept, or the shorter month's last day.
Vastrel::DateTime StepMonth(const Vastrel::DateTime& date, int months);

/// A selected day past today falls back to today.
Vastrel::DateTime ClampToToday(const Vastrel::DateTime& date, const Vastrel::DateTime& now);

struct BarPlace {
    float fill = 0;
    float marker = 0;
};
/// The segmented bar of the page: segment i runs up to box i, ending one finished day short of
/// its threshold; at a threshold the fill stands at the next segment's start and the marker
/// midway between the two. `stepFill` and `stepPosX` hold one entry more than there are boxes.
BarPlace SegmentedBar(int n, const DCLogic::Thresholds& thresholds, const std::vector<engine::Vec2>& stepFill,
                      const std::vector<engine::Vec2>& stepPosX);

/// The calendar screen's linear bar: n / days of the month, and the marker on a bar `width` wide
/// centred on its parent.
BarPlace LinearBar(int n, int daysInMonth, float width);
/// The local x of a box of threshold `t` on a parent `width` wide.
float LinearBoxX(int t, int daysInMonth, float width);

/// What the action button offers for a day.
BottomButtonStatus ButtonStatus(bool finished, bool paid, int diffFromToday);

/// "1 Day", "N Days".
std::string DayCountText(int n);

/// The selected day's panel on the calendar screen: stars for `level` won levels.
int PanelStars(int level);

}  // namespace DCCalendarMath
}  // namespace Quorrel
