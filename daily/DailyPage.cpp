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
    CoverBtn = UIBind::Get<engine::Button>(node(), "CoverBtn", kOwner);
    TextMonth = UIBind::Get<engine::Text>(node(), "TextMonth", kOwner);
    PrevMonthBtn = UIBind::Get<engine::Button>(node(), "PrevMonthBtn", kOwner);
    NextMonthBtn = UIBind::Get<engine::Button>(node(), "NextMonthBtn", kOwner);
    CalendarObj = UIBind::Child(node(), "CalendarObj", kOwner);
    CompleteDayTxt = UIBind::Get<engine::Text>(node(), "CompleteDayTxt", kOwner);
    CompleteObj = UIBind::Child(node(), "CompleteObj", kOwner);
    ProgressBar = UIBind::Get<engine::Image>(node(), "ProgressBar", kOwner);
    PlayBtn = UIBind::Get<engine::Button>(node(), "PlayBtn", kOwner);
    PlayExpireBtn = UIBind::Get<engine::Button>(node(), "PlayExpireBtn", kOwner);
    BackToNormalBtn = UIBind::Get<engine::Button>(node(), "BackToNormalBtn", kOwner);
    SolvedObj = UIBind::Child(node(), "SolvedObj", kOwner);
    ExpireCashTxt = UIBind::Get<engine::Text>(node(), "ExpireCashTxt", kOwner);
    lockNode = UIBind::Child(node(), "lockNode", kOwner);
    lockBtnNode = UIBind::Child(node(), "lockBtnNode", kOwner);
    unlockNode = UIBind::Child(node(), "unlockNode", kOwner);
    lockText = UIBind::Get<engine::Text>(node(), "lockText", kOwner);
    DCRewardWidgets.clear();
    for (const std::string& name : rewardWidgetNames)
        if (auto* box = UIBind::Get<TimeMode_DCRewardWidget>(node(), name, kOwner)) {
            // Only the page hides the cover, so every box shares the page's.
            box->CoverBtn = CoverBtn ? CoverBtn->node() : nullptr;
            DCRewardWidgets.push_back(box);
        }
    date = GameCtrl::Instance().DCDate;
    buildGrid();
}

void DailyPage::buildGrid() {
    if (!CalendarObj) return;
    while (CalendarObj->childCount() > 0) CalendarObj->child(0)->destroy();
    for (int i = 0; i < math::CellCount; ++i) {
        engine::Node* n = engine::Resources::current().instantiate(dayCellTemplate, CalendarObj);
        n->setName(std::to_string(i));
        if (auto* c = n->get<TimeMode_DCCalendarDayWidget>()) c->setActive(false);
    }
}

TimeMode_DCCalendarDayWidget* DailyPage::cell(int index) const {
    engine::Node* n = CalendarObj ? CalendarObj->find(std::to_string(index)) : nullptr;
    return n ? n->get<TimeMode_DCCalendarDayWidget>() : nullptr;
}

void DailyPage::update() {
    OnHideReward();
}

void DailyPage::OnHideReward() {
    if (!CoverBtn || !CoverBtn->node()->activeInHierarchy() || !engine::Input::pointerHeld()) return;
    CoverBtn->node()->setActive(false);
    for (auto* box : DCRewardWidgets) box->HideReward();
}

void DailyPage::initView(bool /*playSolvedAnim*/) {
    date = GameCtrl::Instance().DCDate;
    // The home screen's page never plays the solved animation.
    isPlaySolvedAnim = false;
    UIBind::Click(PrevMonthBtn, [this] { onPrevMonth(); });
    UIBind::Click(NextMonthBtn, [this] { onNextMonth(); });
    UIBind::Click(PlayBtn, [this] { onPlay(); });
    UIBind::Click(PlayExpireBtn, [this] { onPlayExpire(); });
    UIBind::Click(BackToNormalBtn, [this] { onBackToNormal(); });
    if (CoverBtn) CoverBtn->onClick.removeAll();
    updateLockStatus();
    updateInfo();
}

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

void DailyPage::updateRewardItemsInfo(int n) {
    if (CompleteDayTxt) {
        CompleteDayTxt->setText(math::DayCountText(n));
        if (engine::Node* badge = CompleteDayTxt->node()->parent()) badge->setActive(n > 0);
    }
    const DCLogic::Thresholds thresholds = DCLogic::getMonthRewardsRequire(date);
    for (size_t i = 0; i < thresholds.size() && i < DCRewardWidgets.size(); ++i) {
        auto* box = DCRewardWidgets[i];
        const auto [t, c] = thresholds[i];
        box->UpdateInfo(
            {.rewardCash = c, .status = logic().GetDCRewardStatus(date, static_cast<int>(i)), .starNum = t},
            date, static_cast<int>(i));
        box->rewardCanClickAction = [this](bool canClick) { setRewardsCanClick(canClick); };
        if (box->StarNumTxt) box->StarNumTxt->color = n < t ? rewardStarNumcolor1 : rewardStarNumcolor2;
    }
    const auto bar = math::SegmentedBar(n, thresholds, stepFillList, stepPosXList);
    if (ProgressBar) ProgressBar->setFillAmount(bar.fill);
    if (CompleteObj) CompleteObj->setLocalPosition({bar.marker, CompleteObj->localPosition().y});
}

DCCalendarControls DailyPage::controls() const {
    return {.TextMonth = TextMonth,
            .PrevMonthBtn = PrevMonthBtn,
            .NextMonthBtn = NextMonthBtn,
            .PlayBtn = PlayBtn,
            .PlayExpireBtn = PlayExpireBtn,
            .BackToNormalBtn = BackToNormalBtn,
            .SolvedObj = SolvedObj,
            .ExpireCashTxt = ExpireCashTxt};
}

void DailyPage::setRewardsCanClick(bool canClick) {
    for (auto* box : DCRewardWidgets) box->canClick = canClick;
}

void DailyPage::updatePlayButton() {
    run(PlayButtonFlow(engine::Ref<DailyPage>(this)), "DailyPage button");
}

engine::Task<void> DailyPage::PlayButtonFlow(engine::Ref<DailyPage> self) {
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

void DailyPage::onPrevMonth() {
    date = math::StepMonth(date, -1);
    updateInfo();
}

void DailyPage::onNextMonth() {
    date = math::StepMonth(date, 1);
    updateInfo();
}

void DailyPage::onSelectMDay(int mDay) {
    if (DCCalendarView::SelectDay(date, mDay)) updateInfo();
}

void DailyPage::onPlay() {
    run(PlayFlow(engine::Ref<DailyPage>(this), false), "DailyPage play");
}

void DailyPage::onBackToNormal() {
    run(PlayFlow(engine::Ref<DailyPage>(this), true), "DailyPage back to normal");
}

void DailyPage::onPlayExpire() {
    // Paid before the life check: without a life the day stays paid for the next visit.
    if (DCCalendarView::PayForDay(date)) onPlay();
}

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
    if (self->enterGameAction) self->enterGameAction();
}

}  // namespace Quorrel
