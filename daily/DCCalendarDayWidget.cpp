/*
 * Draws one calendar day and passes its taps on. The children are bound in awake, UpdateInfo then
 * fills them from the day's data and remembers the screen, and setActive separately decides
 * whether the cell is visible and answers taps. A cell therefore needs both calls before it works.
 */
#include "daily/DCCalendarDayWidget.h"

#include <string>

#include "daily/DCCalendarUI.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DCCalendarDayWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "DCCalendarDayWidget";
}

void DCCalendarDayWidget::awake() {
    SelfButton = node()->get<engine::Button>();
    group = node()->get<engine::CanvasGroup>();
    BgList.clear();
    StarList.clear();
    // A missing child stays in the list as null, so an index keeps matching the number in the
    // child's name.
    for (int i = 0; i < 5; ++i)
        BgList.push_back(UIBind::Child(node(), "Bg" + std::to_string(i), kOwner, false));
    for (int i = 0; i < 3; ++i)
        StarList.push_back(UIBind::Child(node(), "Star" + std::to_string(i), kOwner, false));
    SelectFrameObj = UIBind::Child(node(), "SelectFrameObj", kOwner);
    Star = UIBind::Child(node(), "Star", kOwner);
    DayTxts.clear();
    if (auto* t = UIBind::Get<engine::Text>(node(), "DayTxt", kOwner)) DayTxts.push_back(t);
}

void DCCalendarDayWidget::start() {
    UIBind::Click(SelfButton, [this] { OnSelect(); });
}

void DCCalendarDayWidget::UpdateInfo(const CalendarDayData& dayData, DCCalendarUI* screen) {
    dCCalendarUI = screen;
    monthDay = dayData.monthDay;
    // The kind picks the background: TodayUnfinished is 3, so only Bg3 shows. Two stars light
    // Star0 and Star1.
    const int type = static_cast<int>(dayData.type);
    for (size_t i = 0; i < BgList.size(); ++i)
        if (BgList[i]) BgList[i]->setActive(static_cast<int>(i) == type);
    for (size_t j = 0; j < StarList.size(); ++j)
        if (StarList[j]) StarList[j]->setActive(static_cast<int>(j) < dayData.stars);
    for (engine::Text* t : DayTxts) t->setText(std::to_string(monthDay));
    if (Star) Star->setActive(dayData.type != CalendarDayType::Future);
    if (SelectFrameObj) SelectFrameObj->setActive(dayData.isSelected);
}

void DCCalendarDayWidget::setActive(bool active) {
    isActive = active;
    // Only the alpha changes; the node stays active, so OnSelect has to test isActive itself.
    if (group) group->setAlpha(active ? 1.0f : 0.0f);
}

void DCCalendarDayWidget::OnSelect() {
    if (isActive && dCCalendarUI) dCCalendarUI->onSelectMDay(monthDay);
}

}  // namespace Quorrel
