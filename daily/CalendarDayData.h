#pragma once

namespace Quorrel {

/// A calendar day's kind; the values index a day cell's list of backgrounds.
enum class CalendarDayType {
    PastUnfinished = 0,
    PastCanPlay = 1,
    Finished = 2,
    TodayUnfinished = 3,
    Future = 4
};

/// One day cell as a calendar shows it.
struct CalendarDayData {
    CalendarDayType type = CalendarDayType::Future;
    int monthDay = 1;
    bool isSelected = false;
    /// The day's won daily levels.
    int stars = 0;
};

}  // namespace Quorrel
