#pragma once

#include <functional>

#include "daily/CalendarDayData.h"
#include "daily/DCCalendarMath.h"
#include "foundation/clock/DateTime.h"

namespace engine {
class Button;
class Component;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The widgets of a calendar's month line and action buttons, as the daily page and the
/// calendar screen both have them.
struct DCCalendarControls {
    engine::Text* TextMonth = nullptr;
    engine::Button* PrevMonthBtn = nullptr;
    engine::Button* NextMonthBtn = nullptr;
    engine::Button* PlayBtn = nullptr;
    engine::Button* PlayExpireBtn = nullptr;
    engine::Button* BackToNormalBtn = nullptr;
    engine::Node* SolvedObj = nullptr;
    engine::Text* ExpireCashTxt = nullptr;
};

/// How the daily page and the calendar screen show and change the selected day the same way.
namespace DCCalendarView {

/// Shows or hides a template object that may be missing.
void SetShown(engine::Node* n, bool on);
void SetShown(engine::Component* c, bool on);

/// A selected day past today falls back to today; then the month's name and navigation.
void ShowMonthLine(Vastrel::DateTime& date, const DCCalendarControls& controls);
/// Each day of the shown month with its grid cell and what that cell shows.
void ForEachMonthDay(const Vastrel::DateTime& date,
                     const std::function<void(int cell, const CalendarDayData&)>& f);
/// Hides every action button and shows Play or pay-to-play for an open day; a finished day
/// waits for its own button (the solved animation may come first).
BottomButtonStatus ShowActionButton(const Vastrel::DateTime& date, const DCCalendarControls& controls);
/// The day `mDay` of the shown month becomes the selection, unless it is still to come (a
/// toast says so and false is returned).
bool SelectDay(Vastrel::DateTime& date, int mDay);
/// Pays for a missed day; without the coins the shop opens and false is returned.
bool PayForDay(const Vastrel::DateTime& date);

}  // namespace DCCalendarView
}  // namespace Quorrel
