#pragma once

#include <string>
#include <vector>

#include "daily/DCCalendarMath.h"
#include "daily/DCCalendarView.h"
#include "daily/DCSolvedAnim.h"
#include "engine/core/Task.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTime.h"
#include "ui/UIBind.h"

namespace Quorrel {

/// What the daily page and the calendar screen share: the month line, the grid of day cells,
/// the progress bar with its boxes and the action buttons, and how the selection moves. `Self`
/// is the component (it has `updateInfo` and `onPlay`), `Cell` its day widget, `Box` its
/// month-box widget.
template <class Self, class Cell, class Box>
class DCCalendarPanel : public DCCalendarControls {
  public:
    engine::Button* CoverBtn = nullptr;
    engine::Node* CalendarObj = nullptr;
    std::string dayCellTemplate;
    engine::Text* CompleteDayTxt = nullptr;
    engine::Node* CompleteObj = nullptr;
    engine::Image* ProgressBar = nullptr;
    std::vector<Box*> DCRewardWidgets;
    /// The selected day; its month is the month shown.
    Vastrel::DateTime date;
    bool isPlaySolvedAnim = false;
    BottomButtonStatus bottomButtonStatus = BottomButtonStatus::None;

    void setRewardsCanClick(bool canClick) {
        for (Box* box : DCRewardWidgets) box->canClick = canClick;
    }
    /// Started, not awaited.
    void updatePlayButton() { self().run(PlayButtonFlow(engine::Ref<Self>(&self())), "calendar button"); }
    void onPrevMonth() {
        date = DCCalendarMath::StepMonth(date, -1);
        self().updateInfo();
    }
    void onNextMonth() {
        date = DCCalendarMath::StepMonth(date, 1);
        self().updateInfo();
    }
    void onSelectMDay(int mDay) {
        if (DCCalendarView::SelectDay(date, mDay)) self().updateInfo();
    }
    void onPlayExpire() {
        // Paid before the life check: without a life the day stays paid for the next visit.
        if (DCCalendarView::PayForDay(date)) self().onPlay();
    }
    /// The cell named `index`, or null.
    Cell* cell(int index) const {
        engine::Node* n = CalendarObj ? CalendarObj->find(std::to_string(index)) : nullptr;
        return n ? n->get<Cell>() : nullptr;
    }

  protected:
    explicit DCCalendarPanel(std::string cellTemplate) : dayCellTemplate(std::move(cellTemplate)) {}

    DCCalendarControls controls() const { return *this; }

    void bindCalendar(const engine::Node* root, std::string_view owner) {
        using Vastrel::UI::UIBind;
        CoverBtn = UIBind::Get<engine::Button>(root, "CoverBtn", owner);
        TextMonth = UIBind::Get<engine::Text>(root, "TextMonth", owner);
        PrevMonthBtn = UIBind::Get<engine::Button>(root, "PrevMonthBtn", owner);
        NextMonthBtn = UIBind::Get<engine::Button>(root, "NextMonthBtn", owner);
        CalendarObj = UIBind::Child(root, "CalendarObj", owner);
        CompleteDayTxt = UIBind::Get<engine::Text>(root, "CompleteDayTxt", owner);
        CompleteObj = UIBind::Child(root, "CompleteObj", owner);
        ProgressBar = UIBind::Get<engine::Image>(root, "ProgressBar", owner);
        PlayBtn = UIBind::Get<engine::Button>(root, "PlayBtn", owner);
        PlayExpireBtn = UIBind::Get<engine::Button>(root, "PlayExpireBtn", owner);
        BackToNormalBtn = UIBind::Get<engine::Button>(root, "BackToNormalBtn", owner);
        SolvedObj = UIBind::Child(root, "SolvedObj", owner);
        ExpireCashTxt = UIBind::Get<engine::Text>(root, "ExpireCashTxt", owner);
    }

    /// The boxes named `names`; only the owner hides the cover, so every box shares its cover.
    void bindBoxes(const engine::Node* root, const std::vector<std::string>& names, std::string_view owner) {
        DCRewardWidgets.clear();
        for (const std::string& name : names)
            if (Box* box = Vastrel::UI::UIBind::Get<Box>(root, name, owner)) {
                box->CoverBtn = CoverBtn ? CoverBtn->node() : nullptr;
                DCRewardWidgets.push_back(box);
            }
    }

    void buildGrid() {
        if (!CalendarObj) return;
        while (CalendarObj->childCount() > 0) CalendarObj->child(0)->destroy();
        for (int i = 0; i < DCCalendarMath::CellCount; ++i) {
            engine::Node* n = engine::Resources::current().instantiate(dayCellTemplate, CalendarObj);
            n->setName(std::to_string(i));
            if (Cell* c = n->get<Cell>()) c->setActive(false);
        }
    }

    void bindActions() {
        using Vastrel::UI::UIBind;
        UIBind::Click(PrevMonthBtn, [this] { onPrevMonth(); });
        UIBind::Click(NextMonthBtn, [this] { onNextMonth(); });
        UIBind::Click(PlayBtn, [this] { self().onPlay(); });
        UIBind::Click(PlayExpireBtn, [this] { onPlayExpire(); });
        UIBind::Click(BackToNormalBtn, [this] { self().onBackToNormal(); });
        if (CoverBtn) CoverBtn->onClick.removeAll();
    }

    /// A press anywhere while a box shows its reward closes it.
    void hideRewardOnPress() {
        if (!CoverBtn || !CoverBtn->node()->activeInHierarchy() || !engine::Input::pointerHeld()) return;
        CoverBtn->node()->setActive(false);
        for (Box* box : DCRewardWidgets) box->HideReward();
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }

    static engine::Task<void> PlayButtonFlow(engine::Ref<Self> self) {
        self->bottomButtonStatus = DCCalendarView::ShowActionButton(self->date, self->controls());
        if (self->bottomButtonStatus != BottomButtonStatus::Solved) co_return;
        if (self->isPlaySolvedAnim && self->SolvedObj) {
            self->isPlaySolvedAnim = false;
            auto solved = PlaySolvedAnim(engine::Ref<engine::Node>(self->SolvedObj));
            co_await solved;
        }
        if (self->bottomButtonStatus == BottomButtonStatus::Solved)
            DCCalendarView::SetShown(self->BackToNormalBtn, true);
    }
};

}  // namespace Quorrel
