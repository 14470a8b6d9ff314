/*
 * Runs the calendar screen around one shared value, the selected date. OnCreate binds the widgets,
 * Init takes the date from the opening params and wires the clicks, and updateInfo then redraws
 * the month line, grid, reward boxes, buttons and day panel from DCLogic. OnCreate has to come
 * before Init, which uses the bound widgets. Leaving goes through Close, followed by GameCtrl for
 * a level or by MainUI.
 */
#include "daily/DCCalendarUI.h"

#include <string>

#include "daily/DCCalendarDayWidget.h"
#include "daily/DCCalendarUIOpenEventParams.h"
#include "daily/DCCalendarView.h"
#include "daily/DCRewardWidget.h"
#include "daily/DCSolvedAnim.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(DCCalendarUI);

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;
using Vastrel::UI::UIBind;
namespace math = DCCalendarMath;

namespace {

constexpr const char* kOwner = "DCCalendarUI";

DCLogic& logic() {
    return LogicMng::Instance().DCLogic;
}

}  // namespace

void DCCalendarUI::OnCreate() {
    BaseUI::OnCreate();
    bindCalendar(node(), kOwner);
    ShopBtn = UIBind::Get<engine::Button>(node(), "ShopBtn", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", kOwner);
    TextCurDay = UIBind::Get<engine::Text>(node(), "TextCurDay", kOwner);
    // Emptied first so that a second run would not append the same nodes again; updateInfo
    // compares the index in these lists with the star count.
    CurDayLevel.clear();
    CurDayStar.clear();
    for (int i = 0; i < 5; ++i)
        CurDayLevel.push_back(UIBind::Child(node(), "CurDayLevel" + std::to_string(i), kOwner));
    for (int i = 0; i < 3; ++i)
        CurDayStar.push_back(UIBind::Child(node(), "CurDayStar" + std::to_string(i), kOwner));
    bindBoxes(node(), {"DCRewardWidget0", "DCRewardWidget1", "DCRewardWidget2"}, kOwner);
    buildGrid();
}

void DCCalendarUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // The cast gives null both for missing data and for params of another type, so either case is
    // logged and leaves the date, handlers and display untouched.
    auto* params = dynamic_cast<DCCalendarUIOpenEventParams*>(data.get());
    if (!params) {
        engine::Log::error("DCCalendarUI Init Fail");
        return;
    }
    date = params->Date;
    isPlaySolvedAnim = params->IsPlaySolvedAnim;
    registerHandlers();
    updateInfo();
}

void DCCalendarUI::registerHandlers() {
    bindActions();
    UIBind::Click(CloseBtn, [this] { OnClose(); });
    UIBind::Click(ShopBtn, [this] { OnShop(); });
}

// Everything is read again, because stars, paid days or the current day may have changed while
// another screen was on top.
void DCCalendarUI::OnResume() {
    BaseUI::OnResume();
    updateInfo();
}

void DCCalendarUI::update() {
    BaseUI::update();
    hideRewardOnPress();
}

void DCCalendarUI::updateInfo() {
    // Has to run first: it may pull the date back to today, and each later step reads the date.
    DCCalendarView::ShowMonthLine(date, controls());
    // A month fills only part of the grid, so all cells are hidden and just those with a day are
    // switched on again. Without this, cells of a longer or differently placed month would stay
    // visible.
    for (int i = 0; i < math::CellCount; ++i)
        if (auto* c = cell(i)) c->setActive(false);
    DCCalendarView::ForEachMonthDay(date, [this](int index, const CalendarDayData& day) {
        auto* c = cell(index);
        if (!c) return;
        c->setActive(true);
        c->UpdateInfo(day, this);
    });
    updateRewardItemsInfo(logic().getMonthStarNum(date));
    updatePlayButton();

    if (TextCurDay) TextCurDay->setText(std::to_string(date.Day()));
    // The same number drives both rows. With a level of 3, CurDayLevel 0 to 2 are shown and 3 and
    // 4 hidden, while PanelStars converts it for the shorter star row.
    const int level = logic().GetStarNum(date);
    for (size_t i = 0; i < CurDayLevel.size(); ++i)
        DCCalendarView::SetShown(CurDayLevel[i], static_cast<int>(i) < level);
    const int stars = math::PanelStars(level);
    for (size_t i = 0; i < CurDayStar.size(); ++i)
        DCCalendarView::SetShown(CurDayStar[i], static_cast<int>(i) < stars);
}

void DCCalendarUI::updateRewardItemsInfo(int n) {
    if (CompleteDayTxt) {
        CompleteDayTxt->setText(math::DayCountText(n));
        // The parent holds the count's badge, so with no finished day the whole badge disappears,
        // not just the text.
        if (engine::Node* badge = CompleteDayTxt->node()->parent()) badge->setActive(n > 0);
    }
    const int days = DateTimeUtil::GetDaysInMonth(date);
    const DCLogic::Thresholds thresholds = DCLogic::getMonthRewardsRequire(date);
    // Bounded by both lists, since capping thresholds to the month's length can merge some and
    // leave fewer thresholds than boxes.
    for (size_t i = 0; i < thresholds.size() && i < DCRewardWidgets.size(); ++i) {
        DCRewardWidget* box = DCRewardWidgets[i];
        const auto [t, c] = thresholds[i];
        box->uiRoot = this;
        box->UpdateInfo(
            {.rewardCash = c, .status = logic().GetDCRewardStatus(date, static_cast<int>(i)), .starNum = t},
            date, static_cast<int>(i));
        // Boxes are placed by threshold against the month's length, the same scale the bar below
        // is given. Only x is computed; y stays as the template has it.
        const engine::Node* parent = box->node()->parent();
        const float width = parent ? parent->size().x : 0;
        box->node()->setLocalPosition({math::LinearBoxX(t, days, width), box->node()->localPosition().y});
    }
    const float barWidth = ProgressBar ? ProgressBar->node()->size().x : 0;
    const auto bar = math::LinearBar(n, days, barWidth);
    if (ProgressBar) ProgressBar->setFillAmount(bar.fill);
    if (CompleteObj) CompleteObj->setLocalPosition({bar.marker, CompleteObj->localPosition().y});
}

// The life check comes before Close, so a player without a life keeps the calendar open beneath
// LifeUI.
void DCCalendarUI::onPlay() {
    if (!DataMng::Instance().PlayerData.checkLife(1)) {
        UIHelp::Open("LifeUI");
        return;
    }
    Close().detach("DCCalendarUI close");
    GameCtrl::Instance().startDCOvalo(date);
}

void DCCalendarUI::onBackToNormal() {
    // The level controller itself starts nothing without a life.
    Close().detach("DCCalendarUI close");
    GameCtrl::Instance().startOvalo(false);
}

void DCCalendarUI::OnClose() {
    Close().detach("DCCalendarUI close");
    UIHelp::Open("MainUI");
}

// The calendar is not closed here, so coming back from the shop goes through OnResume and redraws
// it.
void DCCalendarUI::OnShop() {
    UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::CalButton, -1);
}

}  // namespace Quorrel
