/*
 * Shows one month of puzzles as a grid of day cells with a progress bar and month boxes, and
 * starts a level from it. The template's properties come first, awake then binds the nodes and
 * builds the grid, and each initView takes the date anew from GameCtrl and redraws everything. The
 * month's star count feeds the day badge, the box colours and the bar, so they agree with each
 * other. Both start buttons share one coroutine that checks lives, closes the home screen and only
 * then starts the level.
 */
#include "daily/DailyPage.h"

#include <string>

#include "daily/DCCalendarView.h"
#include "daily/DCSolvedAnim.h"
#include "daily/TimeMode_DCCalendarDayWidget.h"
#include "daily/TimeMode_DCRewardWidget.h"
#include "engine/res/Resources.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/BaseUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(DailyPage);

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;
using Vastrel::UI::UIBind;
namespace math = DCCalendarMath;

namespace {

constexpr const char* kOwner = "DailyPage";

// Reads a list of [x, y] pairs. A missing key keeps the fallback, while a present list replaces it
// whole: [[0, 0.3]] leaves exactly one pair, not one merged into the old ones.
std::vector<engine::Vec2> readPairs(const nlohmann::json& properties, const char* key,
                                    std::vector<engine::Vec2> fallback) {
    if (!properties.contains(key)) return fallback;
    std::vector<engine::Vec2> out;
    for (const auto& p : properties[key]) out.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
    return out;
}

DCLogic& logic() {
    return LogicMng::Instance().DCLogic;
}

}  // namespace

// A property the template leaves out keeps the value its field already holds.
void DailyPage::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    dayCellTemplate = properties.value("dayCellTemplate", dayCellTemplate);
    stepFillList = readPairs(properties, "stepFillList", stepFillList);
    stepPosXList = readPairs(properties, "stepPosXList", stepPosXList);
    if (properties.contains("rewardStarNumcolor1"))
        rewardStarNumcolor1 = engine::parseColor(properties["rewardStarNumcolor1"].get<std::string>());
    if (properties.contains("rewardStarNumcolor2"))
        rewardStarNumcolor2 = engine::parseColor(properties["rewardStarNumcolor2"].get<std::string>());
    rewardWidgetNames = properties.value("DCRewardWidgets", rewardWidgetNames);
}

void DailyPage::awake() {
    bindCalendar(node(), kOwner);
    lockNode = UIBind::Child(node(), "lockNode", kOwner);
    lockBtnNode = UIBind::Child(node(), "lockBtnNode", kOwner);
    unlockNode = UIBind::Child(node(), "unlockNode", kOwner);
    lockText = UIBind::Get<engine::Text>(node(), "lockText", kOwner);
    bindBoxes(node(), rewardWidgetNames, kOwner);
    date = GameCtrl::Instance().DCDate;
    buildGrid();
}

void DailyPage::update() {
    hideRewardOnPress();
}

void DailyPage::initView(bool /*playSolvedAnim*/) {
    date = GameCtrl::Instance().DCDate;
    // The home screen's page never plays the solved animation.
    isPlaySolvedAnim = false;
    bindActions();
    updateLockStatus();
    // Runs while the page is locked too, so the calendar under the lock is filled either way.
    updateInfo();
}

// The two lock nodes and the unlocked node are always switched in opposition, so one call in
// either state puts the page right.
void DailyPage::updateLockStatus() {
    const bool unlocked = logic().isUnlocked();
    DCCalendarView::SetShown(lockNode, !unlocked);
    DCCalendarView::SetShown(lockBtnNode, !unlocked);
    DCCalendarView::SetShown(unlockNode, unlocked);
    if (!unlocked && lockText)
        lockText->setText("Daily Puzzle unlock at Level " + std::to_string(GameConfig::DC::UnlockLevel()));
}

void DailyPage::updateInfo() {
    DCCalendarView::ShowMonthLine(date, controls());
    // All cells go dark first: a month fills only part of the grid, and cells used by the month
    // shown before would otherwise stay visible.
    for (int i = 0; i < math::CellCount; ++i)
        if (auto* c = cell(i)) c->setActive(false);
    DCCalendarView::ForEachMonthDay(date, [this](int index, const CalendarDayData& day) {
        auto* c = cell(index);
        if (!c) return;
        c->setActive(true);
        c->UpdateInfo(day);
        c->selectAction = [this](int mDay) { onSelectMDay(mDay); };
    });
    updateRewardItemsInfo(logic().getMonthStarNum(date));
    updatePlayButton();
}

// n is the month's star count, compared below with each box's threshold.
void DailyPage::updateRewardItemsInfo(int n) {
    if (CompleteDayTxt) {
        CompleteDayTxt->setText(math::DayCountText(n));
        // The badge is the text's parent, so at 0 days the text disappears with it.
        if (engine::Node* badge = CompleteDayTxt->node()->parent()) badge->setActive(n > 0);
    }
    const DCLogic::Thresholds thresholds = DCLogic::getMonthRewardsRequire(date);
    // Bounded by both lists, so a template with fewer boxes than thresholds just shows fewer.
    for (size_t i = 0; i < thresholds.size() && i < DCRewardWidgets.size(); ++i) {
        auto* box = DCRewardWidgets[i];
        const auto [t, c] = thresholds[i];
        box->UpdateInfo(
            {.rewardCash = c, .status = logic().GetDCRewardStatus(date, static_cast<int>(i)), .starNum = t},
            date, static_cast<int>(i));
        // Assigned after UpdateInfo, because an override of it such as DCRewardWidget's sets this
        // action itself and would replace ours.
        box->rewardCanClickAction = [this](bool canClick) { setRewardsCanClick(canClick); };
        // With a threshold of 7, 6 days give the first colour and 7 days the second.
        if (box->StarNumTxt) box->StarNumTxt->color = n < t ? rewardStarNumcolor1 : rewardStarNumcolor2;
    }
    const auto bar = math::SegmentedBar(n, thresholds, stepFillList, stepPosXList);
    if (ProgressBar) ProgressBar->setFillAmount(bar.fill);
    // Only x follows the progress; the marker keeps the height it has in the layout.
    if (CompleteObj) CompleteObj->setLocalPosition({bar.marker, CompleteObj->localPosition().y});
}

void DailyPage::onPlay() {
    run(PlayFlow(engine::Ref<DailyPage>(this), false), "DailyPage play");
}

void DailyPage::onBackToNormal() {
    run(PlayFlow(engine::Ref<DailyPage>(this), true), "DailyPage back to normal");
}

// Static and handed a Ref, as the flow runs on across waits. When the life check fails, LifeUI
// opens and the home screen stays where it is.
engine::Task<void> DailyPage::PlayFlow(engine::Ref<DailyPage> self, bool regular) {
    if (!DataMng::Instance().PlayerData.checkLife(1)) {
        UIHelp::Open("LifeUI");
        co_return;
    }
    if (Vastrel::UI::UIManager* manager = Vastrel::UI::UIManager::Instance())
        if (Vastrel::UI::BaseUI* home = manager->GetUIByName("MainUI")) {
            engine::Task<void> close = home->Close();
            co_await close;
        }
    if (regular)
        GameCtrl::Instance().startOvalo(false);
    else
        GameCtrl::Instance().startDCOvalo(self->date);
    // Called last, when the level has been started; not reached when the life check stopped the
    // flow.
    if (self->enterGameAction) self->enterGameAction();
}

}  // namespace Quorrel
