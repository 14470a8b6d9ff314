/*
 * Turns a selected date into widget state and guards changes to that date. Nothing is stored here:
 * the caller owns the date, which ShowMonthLine and SelectDay may overwrite through the reference.
 * DCLogic supplies stars, day types and payments, DCCalendarMath the clamping, cell positions and
 * button status. Null controls are skipped, so a template may lack some of them.
 */
#include "daily/DCCalendarView.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel::DCCalendarView {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;
namespace math = DCCalendarMath;

namespace {

DCLogic& logic() {
    return LogicMng::Instance().DCLogic;
}

}  // namespace

void SetShown(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}

void SetShown(engine::Component* c, bool on) {
    if (c) c->node()->setActive(on);
}

void ShowMonthLine(DateTime& date, const DCCalendarControls& c) {
    // Read once, so the clamp and the navigation buttons agree on today even around midnight.
    const DateTime now = DateTimeUtil::Now();
    date = math::ClampToToday(date, now);
    if (c.TextMonth) c.TextMonth->setText(engine::Culture::monthName(date.Month()));
    const auto nav = math::Navigation(date, now);
    if (c.PrevMonthBtn) c.PrevMonthBtn->interactable = nav.prev;
    if (c.NextMonthBtn) c.NextMonthBtn->interactable = nav.next;
}

void ForEachMonthDay(const DateTime& date, const std::function<void(int cell, const CalendarDayData&)>& f) {
    const DateTime now = DateTimeUtil::Now();
    // The weekday of the 1st sets where the month begins in the grid, so it is worked out once and
    // passed along with each day number.
    const int w = DateTimeUtil::SetDay(date, 1).DayOfWeek();
    const int days = DateTimeUtil::GetDaysInMonth(date);
    for (int d = 1; d <= days; ++d) {
        const DateTime day = DateTimeUtil::SetDay(date, d);
        f(math::CellIndex(w, d), {.type = logic().GetDayType(now, day),
                                  .monthDay = d,
                                  .isSelected = d == date.Day(),
                                  .stars = logic().GetStarNum(day)});
    }
}

BottomButtonStatus ShowActionButton(const DateTime& date, const DCCalendarControls& c) {
    // Hiding everything first leaves at most one button visible. For any other status nothing is
    // shown, and the caller acts on the returned value.
    SetShown(c.PlayBtn, false);
    SetShown(c.PlayExpireBtn, false);
    SetShown(c.SolvedObj, false);
    SetShown(c.BackToNormalBtn, false);
    const auto status = math::ButtonStatus(logic().isDayFinished(date), logic().isBuyExpire(date),
                                           DateTimeUtil::CalcDiffDay(DateTimeUtil::Now(), date));
    if (c.ExpireCashTxt) c.ExpireCashTxt->setText(std::to_string(GameConfig::DC::ExpireCash));
    if (status == BottomButtonStatus::Play) SetShown(c.PlayBtn, true);
    if (status == BottomButtonStatus::PlayExpire) SetShown(c.PlayExpireBtn, true);
    return status;
}

bool SelectDay(DateTime& date, int mDay) {
    // Tested on a copy, so a refused day leaves the selection as it was. On the 10th, day 12 gives
    // a difference of 2 and is refused, while day 10 gives 0 and is accepted.
    const DateTime candidate = DateTimeUtil::SetDay(date, mDay);
    if (DateTimeUtil::CalcDiffDay(DateTimeUtil::Now(), candidate) > 0) {
        UIHelp::ShowTip("You cannot try this challenge before it's available.");
        return false;
    }
    date = candidate;
    return true;
}

bool PayForDay(const DateTime& date) {
    // A day already paid for also returns true here, without a second charge.
    if (logic().playExpire(date)) return true;
    UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::PlayExpireWithoutCash, -1);
    return false;
}

}  // namespace Quorrel::DCCalendarView
