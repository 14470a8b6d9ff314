/*
 * Shows one day of the month grid and reports taps on it. awake collects the child nodes, start
 * connects the button, and UpdateInfo then turns the nodes on or off to match the day's type and
 * selection. A tap passes through OnSelect, which hands the day number to selectAction.
 */
#include "daily/TimeMode_DCCalendarDayWidget.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(TimeMode_DCCalendarDayWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "TimeMode_DCCalendarDayWidget";
}

void TimeMode_DCCalendarDayWidget::awake() {
    SelfButton = node()->get<engine::Button>();
    group = node()->get<engine::CanvasGroup>();
    if (!group) engine::Log::error(std::string(kOwner) + " needs a canvas group on itself");
    BgList.clear();
    // A background missing from the template still takes its slot as null, so that the index keeps
    // matching the type value.
    for (int i = 0; i < 5; ++i)
        BgList.push_back(UIBind::Child(node(), "Bg" + std::to_string(i), kOwner, false));
    SelectFrameObj = UIBind::Child(node(), "SelectFrameObj", kOwner);
    FinishIcon = UIBind::Child(node(), "FinishIcon", kOwner);
    selectCompleted = UIBind::Child(node(), "selectCompleted", kOwner);
    selectTxt = UIBind::Child(node(), "selectTxt", kOwner);
    DayTxts.clear();
    if (auto* t = UIBind::Get<engine::Text>(node(), "DayTxt", kOwner)) DayTxts.push_back(t);
}

void TimeMode_DCCalendarDayWidget::start() {
    UIBind::Click(SelfButton, [this] { OnSelect(); });
}

void TimeMode_DCCalendarDayWidget::UpdateInfo(const CalendarDayData& dayData) {
    monthDay = dayData.monthDay;
    const int type = static_cast<int>(dayData.type);
    // Leaves one background on: type value 2 shows Bg2 and hides the others.
    for (size_t i = 0; i < BgList.size(); ++i)
        if (BgList[i]) BgList[i]->setActive(static_cast<int>(i) == type);
    for (engine::Text* t : DayTxts) t->setText(std::to_string(monthDay));
    const bool finished = dayData.type == CalendarDayType::Finished;
    // A selected day gets the frame while unfinished and selectCompleted once finished, not both.
    if (SelectFrameObj) SelectFrameObj->setActive(dayData.isSelected && !finished);
    if (FinishIcon) FinishIcon->setActive(finished);
    if (selectCompleted) selectCompleted->setActive(finished && dayData.isSelected);
    if (selectTxt) selectTxt->setActive(dayData.isSelected);
}

void TimeMode_DCCalendarDayWidget::setActive(bool active) {
    isActive = active;
    // Only the alpha changes and the node stays active, so a tap can still arrive here; OnSelect
    // drops it by checking isActive.
    if (group) group->setAlpha(active ? 1.0f : 0.0f);
}

void TimeMode_DCCalendarDayWidget::OnSelect() {
    if (isActive && selectAction) selectAction(monthDay);
}

}  // namespace Quorrel
