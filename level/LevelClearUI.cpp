/*
 * Runs what follows a won level as coroutines over one screen. Init resets the state, decides
 * which animations are due and starts either the daily or the normal sequence; both end in
 * CommonTail, which plays the widgets' gains and opens the buttons for good. Each sequence carries
 * the run number Init gave it and stops after a wait once a newer Init has bumped it. The button
 * handlers pass canAct, drop the pending gains and start a flow that flies coins and then leaves
 * for the next level, the lives screen or home. boxCashToShow links the two halves, so the chapter
 * box's coins are shown once.
 */
#include "level/LevelClearUI.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "board/content/ChapterLogic.h"
#include "board/solver/AIConfig.h"
#include "daily/AllowTrackingUI.h"
#include "daily/TrackingWidget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/CollectEventWindow.h"
#include "events/CollectRewardBarWidget.h"
#include "events/DoubleTimeWidget.h"
#include "events/RankLevelClearWidget.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "monetization/CashBarType.h"
#include "monetization/FlyCashUI.h"
#include "monetization/PiggyBankWidget.h"
#include "online/CrossPromotion.h"
#include "ui/IconAnim.h"
#include "ui/LifeUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(LevelClearUI);

using Vastrel::UI::UIBind;

namespace {

// Slot of the piggy bank's holder among its siblings while it is at rest; its users clamp it to
// the last slot. With 5 siblings the holder goes to index 4.
constexpr int kPiggySibling = 7;
const char* kOwner = "LevelClearUI";

// With a ChapterLevelNum of 10, progressText(3) gives "3/10".
std::string progressText(int done) {
    return std::to_string(done) + "/" + std::to_string(GameConfig::ChapterLevelNum);
}

// The last argument, false, sets these lookups apart from the plain UIBind::Get calls in OnCreate.
// The result may be null, so every use of these widgets is guarded.
template <class T>
T* optionalWidget(engine::Node* root, const char* name) {
    return UIBind::Get<T>(root, name, kOwner, false);
}

// Built outside the co_await expression: a capturing lambda inside one is miscompiled.
std::function<bool()> barFinished(engine::Ref<CollectRewardBarWidget> bar) {
    // A bar that is gone counts as finished, so the sequence waiting on it is not held up for
    // good.
    return [bar] { return !bar || bar->isAnimFinished; };
}

}  // namespace

void LevelClearUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    ContinueBtn = UIBind::Get<engine::Button>(n, "ContinueBtn", kOwner);
    RvBtn = UIBind::Get<engine::Button>(n, "RvBtn", kOwner);
    HomeBtn = UIBind::Get<engine::Button>(n, "HomeBtn", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(n, "CloseBtn", kOwner);
    TrackBtn = UIBind::Get<engine::Button>(n, "TrackBtn", kOwner);
    upBtnNode = UIBind::Child(n, "upBtnNode", kOwner);
    downBtnNode = UIBind::Child(n, "downBtnNode", kOwner);
    ShowRVCash = UIBind::Get<engine::Text>(n, "ShowRVCash", kOwner);
    StartRvCoin = UIBind::Child(n, "StartRvCoin", kOwner);
    WinObj = UIBind::Child(n, "WinObj", kOwner);
    LevelClearObj = UIBind::Child(n, "LevelClearObj", kOwner);
    NormalPart = UIBind::Child(n, "NormalPart", kOwner);
    DCPart = UIBind::Child(n, "DCPart", kOwner);
    NormalGiftAnim = UIBind::Get<engine::Animator>(n, "NormalGiftAnim", kOwner);
    GiftLight = UIBind::Child(n, "GiftLight", kOwner);
    GiftReward = UIBind::Child(n, "GiftReward", kOwner);
    RewardCoin = UIBind::Child(n, "RewardCoin", kOwner);
    RewardCoinText = UIBind::Get<engine::Text>(n, "RewardCoinText", kOwner);
    DCDayText = UIBind::Get<engine::Text>(n, "DCDayText", kOwner);
    titleNode = UIBind::Child(n, "titleNode", kOwner);
    LevelProgressBarImg = UIBind::Get<engine::Image>(n, "LevelProgressBarImg", kOwner);
    LevelProgressTxt = UIBind::Get<engine::Text>(n, "LevelProgressTxt", kOwner);
    trackingWidget = UIBind::Get<TrackingWidget>(n, "trackingWidget", kOwner);
    BlockAdBarObj = UIBind::Child(n, "BlockAdBarObj", kOwner);
    piggyBankWidget = optionalWidget<PiggyBankWidget>(n, "piggyBankWidget");
    rankWidget = optionalWidget<RankLevelClearWidget>(n, "rankWidget");
    activityBar = optionalWidget<CollectRewardBarWidget>(n, "activityBar");
    doubleTimeWidget = optionalWidget<DoubleTimeWidget>(n, "doubleTimeWidget");
    panelCanvasGroup = optionalWidget<engine::CanvasGroup>(n, "panelCanvasGroup");
    // Cleared first so that a second OnCreate does not list the icons twice. Only direct children
    // that carry an IconAnim are taken.
    iconAnimArray.clear();
    if (engine::Node* icons = UIBind::Child(n, "iconAnimArray", kOwner))
        for (const auto& child : icons->children())
            if (auto* icon = child->get<IconAnim>()) iconAnimArray.push_back(icon);
}

void LevelClearUI::onEnable() {
    BaseUI::onEnable();
    // The gift's animator stays off until PlayLevelOverAni poses the closed box and
    // OpenBoxRewardUI plays its opening.
    if (NormalGiftAnim) NormalGiftAnim->setEnabled(false);
    if (piggyBankWidget) piggyBankWidget->isCollect = true;
    for (IconAnim* icon : iconAnimArray) icon->hide();
    placeButtons();
}

// Sorts the three buttons into two rows: with the video button configured down, home and continue
// go to the upper row and the video to the lower one, otherwise the other way round. Each button
// becomes the last sibling as it is placed, so the order of the list is the order in the row: home
// before continue.
void LevelClearUI::placeButtons() {
    const bool rvDown = GameConfig::IsLevelClearRVBtnDown();
    engine::Node* mainRow = rvDown ? upBtnNode : downBtnNode;
    engine::Node* rvRow = rvDown ? downBtnNode : upBtnNode;
    // The rows are layout groups: they space the buttons they hold.
    for (auto [button, row] :
         {std::pair{HomeBtn, mainRow}, std::pair{ContinueBtn, mainRow}, std::pair{RvBtn, rvRow}}) {
        if (!button || !row) continue;
        button->node()->setParent(row, false);
        button->node()->setAsLastSibling();
        button->node()->setLocalPosition({0, 0});
    }
}

bool LevelClearUI::isDaily() const {
    return GameCtrl::Instance().PlayingType == PuzzleType::DC;
}

// True when no piggy bank animation is due, which lets the buttons appear before the widgets have
// finished. A missing or inactive widget counts as nothing due.
bool LevelClearUI::checkSkip() const {
    const bool due = piggyBankWidget && piggyBankWidget->node()->activeInHierarchy() &&
                     piggyBankWidget->needPiggyBankShow();
    engine::Log::info("<color=green>LevelClearUI-->checkSkip</color> " + Vastrel::Util::BoolText(due));
    return !due;
}

// The same question for the golden event: true when no step reward is waiting. Only when this and
// checkSkip are both true does the normal sequence show its buttons from the very start.
bool LevelClearUI::checkSkipGolden() const {
    const bool reward = LogicMng::Instance().GoldenLogic.checkStepReward();
    engine::Log::info("<color=green>LevelClearUI-->checkSkipGolden</color> " +
                      Vastrel::Util::BoolText(reward));
    return !reward;
}

void LevelClearUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(RvBtn, [this] { OnWatchRV(); });
    UIBind::Click(ContinueBtn, [this] { OnContinue(); });
    UIBind::Click(TrackBtn, [this] { onTrackingClick(); });
    UIBind::Click(HomeBtn, [this] { onHomeBtnClick(); });
    UIBind::Click(CloseBtn, [this] { onCloseBtnClick(); });

    // With both isAnimFinished and isSkip false, canAct refuses every press until a sequence sets
    // one of them.
    isBtnShow = isAnimFinished = isSkip = false;
    // The new number makes any sequence still waiting from an earlier opening stale, so it cannot
    // go on to touch the state set up here.
    const int run = ++sequenceRun;
    // Read before the flag is cleared, because boxCashToShow further down also depends on it. A
    // fresh win forgets the opened box; a return from the lives screen keeps it.
    const bool reopened = reopening;
    if (!reopening) chapterBoxShown = false;
    reopening = false;

    if (piggyBankWidget) {
        engine::Node* holder = piggyBankWidget->node()->parent();
        const int siblings =
            holder && holder->parent() ? static_cast<int>(holder->parent()->children().size()) : 0;
        if (holder && siblings > 0) holder->setSiblingIndex(std::min(kPiggySibling, siblings - 1));
    }
    if (BlockAdBarObj) BlockAdBarObj->setActive(false);
    if (rankWidget) rankWidget->setRankText(LogicMng::Instance().RankLogic.oldRank);

    // Both answers are stored now because the sequences read them later, after waits during which
    // the underlying state may have changed.
    skip = checkSkip();
    skipGolden = checkSkipGolden();
    engine::Log::info("<color=green>LevelClearUI-->Init</color> " + Vastrel::Util::BoolText(skip) + " " +
                      Vastrel::Util::BoolText(skipGolden));

    if (activityBar) {
        if (activityBar->rootNode) activityBar->rootNode->setActive(false);
        activityBar->barAction = [this] { openBarActiveUI(); };
        activityBar->updateBarBg(0);
    }
    if (panelCanvasGroup) panelCanvasGroup->setAlpha(0);

    auto& golden = LogicMng::Instance().GoldenLogic;
    // The event bar takes the title's place when the golden event is active or a step reward
    // waits, but not on a daily level, nor when the bar is marked isAfterPop and the event's
    // popStart is set.
    const bool barDue = activityBar && !isDaily() &&
                        (golden.isGoldenBlockActive() || golden.checkStepReward()) &&
                        !(activityBar->isAfterPop && DataMng::Instance().OtherData.goldenData.popStart);
    if (titleNode) titleNode->setActive(!barDue);
    if (barDue) activityBar->initStaticView();

    if (piggyBankWidget) {
        piggyBankWidget->refreshWidgetState();
        piggyBankWidget->setOldCashBarText();
    }
    const int multi = GameCtrl::Instance().activityScoreMulti;
    engine::Log::info("<color=green>LevelClearUI-->Init </color> " + std::to_string(multi));
    if (doubleTimeWidget) {
        if (multi > 1)
            doubleTimeWidget->initView();
        else
            doubleTimeWidget->hideView();
    }

    // Taken before GameCtrl is cleared further down; the chapter-end test below works on this
    // copy.
    levelData = GameCtrl::Instance().matchLevelData;
    if (trackingWidget) trackingWidget->refreshView();
    OpenBox = false;
    Vastrel::AudioMng::Instance()->PlaySound("level_clear", 0.02f);
    const bool isChapter = levelData && ChapterLogic::IsChapterEndLevel(levelData->Level);
    // On a return from the lives screen the amount is left alone: it is whatever has not been
    // shown yet, and setting it again would show the same coins twice.
    if (!reopened) boxCashToShow = isChapter && !isDaily() ? GameConfig::ChapterReward : 0;
    rvShowsBox = false;
    GameCtrl::Instance().Clear();

    RvCoinNum = AdLogic::CalcRVCash(RewardedAdFrom::LevelClear);
    if (ShowRVCash) ShowRVCash->setText("+" + std::to_string(RvCoinNum));
    // All three start hidden; the sequences bring back continue and, if a video can be watched,
    // the video button.
    for (engine::Button* b : {ContinueBtn, RvBtn, HomeBtn}) setButtonShown(b, false);
    if (WinObj) WinObj->setActive(isDaily());
    if (LevelClearObj) LevelClearObj->setActive(!isDaily());

    // The daily branch returns before any chapter progress is worked out, so a challenge day never
    // moves the level bar.
    if (isDaily()) {
        this->run(ShowDC(engine::Ref<LevelClearUI>(this), run), "LevelClearUI daily");
        return;
    }
    // The level just won is taken as the player's Level - 1. The bar starts one step short and the
    // sequence fills the last step: at index 4 with 10 levels to a chapter it opens at "3/10" and
    // 0.3, then moves to "4/10" and 0.4.
    const int index = ChapterLogic::GetLevelIndexByLevel(DataMng::Instance().PlayerData.Level - 1);
    if (LevelProgressTxt) LevelProgressTxt->setText(progressText(index - 1));
    if (LevelProgressBarImg)
        LevelProgressBarImg->setFillAmount(static_cast<float>(index - 1) / GameConfig::ChapterLevelNum);
    if (!AIConfig::Instance()->IsCloseAllPopUp)
        this->run(PlayLevelOverAni(engine::Ref<LevelClearUI>(this), run, isChapter, index),
                  "LevelClearUI sequence");
}

void LevelClearUI::setButtonShown(engine::Button* button, bool shown) {
    if (button) button->node()->setActive(shown);
}

// Hides the row along with the button when no video can be watched, so no empty row stays on the
// screen.
void LevelClearUI::showRvButton() {
    const bool canWatch = LogicMng::Instance().AdLogic.CanWatchRV();
    setButtonShown(RvBtn, canWatch);
    if (RvBtn && RvBtn->node()->parent()) RvBtn->node()->parent()->setActive(canWatch);
}

// Returns at once when the screen has no animator. The state name is taken by value because the
// coroutine still reads it after its waits, when a caller's temporary would be gone.
engine::Task<void> LevelClearUI::WaitState(engine::Ref<LevelClearUI> self, std::string state) {
    engine::Animator* animator = self->GetAnimator();
    if (!animator) co_return;
    animator->play(state);
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await Vastrel::AsyncHelp::Delay(UIUtil2::getAnimStateLength(self->GetAnimator(), state));
}

// The normal sequence: closed box, opening state, progress step, chapter box, event bar, then
// CommonTail. The order matters for the player's view, as each part starts only when the one
// before it is over. After each wait the run is checked again, since the screen may have been
// opened anew meanwhile.
engine::Task<void> LevelClearUI::PlayLevelOverAni(engine::Ref<LevelClearUI> self, int run, bool isChapter,
                                                  int index) {
    if (self->DCPart) self->DCPart->setActive(false);
    if (self->NormalPart) self->NormalPart->setActive(true);
    if (engine::Animator* gift = self->NormalGiftAnim) {
        // The closed box: the first pose of its opening, frozen until the box opens.
        gift->setEnabled(true);
        gift->play("boxreward", -1, 0);
        gift->advance(0);
        gift->setEnabled(false);
    }
    if (self->GiftLight) self->GiftLight->setActive(false);
    if (self->GiftReward) self->GiftReward->setActive(false);
    // False on a return from the lives screen once the box has been opened, so neither its opening
    // nor its track event is repeated.
    const bool showBox = isChapter && !self->chapterBoxShown;
    if (showBox) {
        // The offer beside the video button includes the box: with 50 coins for the video and 100
        // for the box it reads "+150". rvShowsBox records this, so that WatchRVFlow does not show
        // the 100 a second time.
        self->RvCoinNum = AdLogic::CalcRVCash(RewardedAdFrom::LevelClear) + GameConfig::ChapterReward;
        self->rvShowsBox = true;
        if (self->ShowRVCash) self->ShowRVCash->setText("+" + std::to_string(self->RvCoinNum));
    }
    engine::Log::info("<color=green>LevelClearUI-->PlayLevelOverAni</color> True");

    // With nothing due, the buttons come in with the opening state itself, and isSkip lets them be
    // pressed while the progress bar and box still play. Otherwise Open1 opens the screen without
    // them and they follow in CommonTail.
    if (self->skip && self->skipGolden) {
        self->setButtonShown(self->ContinueBtn, true);
        self->showRvButton();
        co_await WaitState(self, "Open3");
        if (self->stale(run)) co_return;
        self->isBtnShow = self->isSkip = true;
    } else {
        co_await WaitState(self, "Open1");
        if (self->stale(run)) co_return;
    }

    if (self->LevelProgressBarImg) {
        engine::Ref<LevelClearUI> screen = self;
        // The fill takes 0.2 s and the text changes only at its end. The 0.4 s wait below outlasts
        // it, so the bar has settled before the box opens. The callback holds a Ref and tests it,
        // as the tween may end after the screen is gone.
        engine::Tweens::fill(self->LevelProgressBarImg,
                             static_cast<float>(index) / GameConfig::ChapterLevelNum, 0.2)
            .onComplete([screen, index] {
                if (screen && screen->LevelProgressTxt)
                    screen->LevelProgressTxt->setText(progressText(index));
            });
    } else if (self->LevelProgressTxt) {
        self->LevelProgressTxt->setText(progressText(index));
    }
    co_await Vastrel::AsyncHelp::Delay(0.4f);
    if (self->stale(run)) co_return;

    if (showBox) {
        co_await OpenBoxRewardUI(self, run);
        if (self->stale(run)) co_return;
    }

    auto& golden = LogicMng::Instance().GoldenLogic;
    // The condition is asked again here rather than kept from Init, as the box animation lies
    // between the two.
    if (self->activityBar && (golden.isGoldenBlockActive() || golden.checkStepReward())) {
        self->activityBar->initView();
        co_await Vastrel::AsyncHelp::WaitUntil(
            barFinished(engine::Ref<CollectRewardBarWidget>(self->activityBar)));
        if (self->stale(run)) co_return;
    }
    if (self->doubleTimeWidget) self->doubleTimeWidget->initView();
    co_await CommonTail(self, run);
}

engine::Task<void> LevelClearUI::OpenBoxRewardUI(engine::Ref<LevelClearUI> self, int run) {
    // The win has already put the box's coins in the wallet; the box shows them, and the flight
    // counts them into the coin bar.
    self->OpenBox = true;
    self->chapterBoxShown = true;
    if (self->RewardCoinText) self->RewardCoinText->setText(std::to_string(GameConfig::ChapterReward));
    if (self->GiftLight) self->GiftLight->setActive(true);
    if (self->GiftReward) self->GiftReward->setActive(true);
    if (engine::Animator* gift = self->NormalGiftAnim) {
        gift->setEnabled(true);
        gift->play("boxreward");
        co_await engine::nextFrame();
        co_await engine::nextFrame();
        co_await Vastrel::AsyncHelp::Delay(UIUtil2::getAnimStateLength(gift, "boxreward"));
        if (self->stale(run)) co_return;
    }
    // Reached only if the run is still current after the animation; without an animator the event
    // is raised straight away.
    ChapterRewardTrackEvent e;
    e.Chapter = ChapterLogic::GetChapterIdByLevel(GameCtrl::Instance().PlayingLevelId);
    e.RewardCash = GameConfig::ChapterReward;
    e.Trigger();
}

// The daily sequence: the amount Init worked out is replaced by the one for a daily clear, the day
// of the month stands in for the chapter box, and CommonTail takes over after the opening state.
engine::Task<void> LevelClearUI::ShowDC(engine::Ref<LevelClearUI> self, int run) {
    self->RvCoinNum = AdLogic::CalcRVCash(RewardedAdFrom::DCClear);
    if (self->ShowRVCash) self->ShowRVCash->setText("+" + std::to_string(self->RvCoinNum));
    if (self->DCPart) self->DCPart->setActive(true);
    if (self->NormalPart) self->NormalPart->setActive(false);
    if (self->DCDayText) self->DCDayText->setText(std::to_string(GameCtrl::Instance().DCDate.Day()));
    co_await WaitState(self, "Open1");
    if (self->stale(run)) co_return;
    co_await CommonTail(self, run);
}

// Runs beside CommonTail, not inside it, so the buttons can be pressed while the tail still waits
// on its widgets. isSkip is what opens canAct here, as isAnimFinished comes only at the end of the
// tail.
engine::Task<void> LevelClearUI::ShowButtonsSkip(engine::Ref<LevelClearUI> self, int run) {
    self->setButtonShown(self->ContinueBtn, true);
    self->showRvButton();
    if (engine::Animator* animator = self->GetAnimator()) animator->play("Open2");
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    if (self->stale(run)) co_return;
    self->isBtnShow = self->isSkip = true;
}

engine::Task<void> LevelClearUI::CommonTail(engine::Ref<LevelClearUI> self, int run) {
    // Applies when no piggy bank animation is due but the buttons are not up yet: after a golden
    // step reward, or on a daily level.
    if (self->skip && !self->isBtnShow) self->run(ShowButtonsSkip(self, run), "LevelClearUI early buttons");

    PiggyBankWidget* piggy = self->piggyBankWidget;
    engine::Node* holder = piggy ? piggy->node()->parent() : nullptr;
    // The holder goes last among its siblings while the deposit plays and returns to its resting
    // slot afterwards.
    if (holder) holder->setAsLastSibling();
    if (piggy && piggy->node()->activeInHierarchy()) {
        // The piggy part is over when the widget says so, which may be after its bank screen.
        auto collected = std::make_shared<engine::TaskCompletionSource<void>>();
        // Set before the collect starts, so a finish reported during the deposit is not missed.
        // The callback shares ownership of the completion source, which therefore outlives this
        // coroutine if need be.
        piggy->collectedAction = [collected] { collected->setResult(); };
        auto deposit = piggy->piggyBankCollect();
        co_await deposit;
        auto done = collected->task();
        co_await done;
        if (self->stale(run)) co_return;
        piggy->refreshWidgetState();
        if (holder && holder->parent())
            holder->setSiblingIndex(
                std::min(kPiggySibling, static_cast<int>(holder->parent()->children().size()) - 1));
    }

    // A horizontal scale of 0 marks the rank widget as not shown, and its animation is skipped.
    // collectAnim starts the animation and returns the time to wait for it.
    if (self->rankWidget && self->rankWidget->node()->localScale().x != 0) {
        co_await Vastrel::AsyncHelp::Delay(self->rankWidget->collectAnim());
        if (self->stale(run)) co_return;
    }

    self->setButtonShown(self->ContinueBtn, true);
    // Skipped when the buttons came in early; playing Open2 again would repeat their entrance.
    if (!self->isBtnShow) {
        self->showRvButton();
        co_await WaitState(self, "Open2");
        if (self->stale(run)) co_return;
    }
    if (piggy && piggy->node()->activeInHierarchy()) piggy->setBtnInteractable(true);
    LogicMng::Instance().GoldenLogic.setIsInGame(false);
    // From here canAct holds without isSkip, and getCanClick can turn true for the first time in
    // this run.
    self->isAnimFinished = true;
    self->isBtnShow = true;
}

// Returns whether the promotion bar is showing. A bar already up is kept without loading again; a
// new one is centred horizontally and keeps its height.
bool LevelClearUI::ShowBlockAd() {
    auto& promotion = CrossPromotion::Instance();
    if (!BlockAdBarObj) return false;
    if (!promotion.CanShowClearUIAds()) {
        BlockAdBarObj->setActive(false);
        return false;
    }
    if (BlockAdBarObj->activeSelf()) return true;
    promotion.LoadClearUIAds(BlockAdBarObj);
    const engine::Vec2 at = BlockAdBarObj->localPosition();
    BlockAdBarObj->setLocalPosition({0, at.y});
    BlockAdBarObj->setActive(true);
    return true;
}

void LevelClearUI::Next(bool ShowRV) {
    GameCtrl::Instance().nextLevel(ShowRV);
}

// Continue, video and home each call this before their flow starts, so a press during the
// early-button phase also drops the gains the widgets have not played yet.
void LevelClearUI::skipClearData() {
    GameCtrl::Instance().piggyBankGet = 0;
    auto& golden = LogicMng::Instance().GoldenLogic;
    golden.setIsInGame(false);
    golden.clearReward();
}

void LevelClearUI::openBarActiveUI() {
    // Asks only for canClick, not canAct, so the event window can be opened while the sequence
    // still runs.
    if (canClick) CollectEventWindow::openFromBar();
}

void LevelClearUI::openLivesThenReturn() {
    auto* life = dynamic_cast<LifeUI*>(UIHelp::Open(UIName::LifeUI));
    if (!life) return;
    engine::Ref<LevelClearUI> self(this);
    life->closeAction = [self] {
        if (!self) return;
        // Must be set before the open, since Init reads and clears it. Without it the same win
        // would be treated as a new one and its box would open again.
        self->reopening = true;
        UIHelp::Open(UIName::LevelClearUI);
    };
}

engine::Task<void> LevelClearUI::PlayGetCashAni(engine::Node* start, int AddCashNum) {
    return UIHelp::FlyCash(AddCashNum, false, CashBarType::NoPlusButton, start, 8);
}

void LevelClearUI::OnContinue() {
    if (!canAct()) return;
    skipClearData();
    // Blocks a second press while the flow waits on the coin flight and the close.
    canClick = false;
    run(ContinueFlow(engine::Ref<LevelClearUI>(this)), "LevelClearUI continue");
}

engine::Task<void> LevelClearUI::ContinueFlow(engine::Ref<LevelClearUI> self) {
    // If the player continues before the box has opened, there is no flight; the amount stays in
    // boxCashToShow for NextOrLives to deal with.
    if (self->OpenBox && self->boxCashToShow > 0) {
        const int cash = self->boxCashToShow;
        // Zeroed before the flight is awaited, so that showBoxCash cannot count the same coins
        // again.
        self->boxCashToShow = 0;
        co_await PlayGetCashAni(self->RewardCoin, cash);
    }
    self->OpenBox = false;
    co_await NextOrLives(self, false);
}

void LevelClearUI::showBoxCash() {
    if (boxCashToShow <= 0) return;
    // Added in 64 bits so the sum cannot overflow, then capped at the wallet: with 900 on display,
    // 200 from the box and 1000 in the wallet, the bars show 1000. The wallet itself is not
    // changed.
    const int64_t shown = int64_t(FlyCashUI::CurDisplayCash) + boxCashToShow;
    FlyCashUI::CurDisplayCash =
        static_cast<int>(std::min<int64_t>(shown, DataMng::Instance().PlayerData.Cash));
    boxCashToShow = 0;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);
}

engine::Task<void> LevelClearUI::NextOrLives(engine::Ref<LevelClearUI> self, bool showRV) {
    // Checked before showBoxCash, so a player without a life keeps the unshown box coins for the
    // return to this screen.
    if (!DataMng::Instance().PlayerData.checkLife(1)) {
        self->openLivesThenReturn();
        co_return;
    }
    self->showBoxCash();
    // The next level starts only after the close has finished.
    co_await self->Close();
    self->Next(showRV);
}

void LevelClearUI::OnWatchRV() {
    if (!canAct()) return;
    skipClearData();
    if (!LogicMng::Instance().AdLogic.IsRVAvailable()) {
        UIHelp::Prompt("Oh no! There was a problem with the network. Please try again.", "NOTICE");
        return;
    }
    run(WatchRVFlow(engine::Ref<LevelClearUI>(this)), "LevelClearUI video");
}

engine::Task<void> LevelClearUI::WatchRVFlow(engine::Ref<LevelClearUI> self) {
    const RewardedAdFrom from = self->isDaily() ? RewardedAdFrom::DCClear : RewardedAdFrom::LevelClear;
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(from);
    const bool earned = co_await video;
    // A video that earned nothing leaves canClick as it was, so the player can choose again.
    if (!earned) co_return;
    self->canClick = false;
    // The box's coins are already in the wallet; the flight only draws them with the video's.
    self->OpenBox = false;
    // RvCoinNum already contains the box in this case. After a return from the lives screen with
    // the box opened it does not, and any amount left is shown on the way out.
    if (self->rvShowsBox) self->boxCashToShow = 0;
    co_await PlayGetCashAni(self->StartRvCoin, self->RvCoinNum);
    Vastrel::BaseEventParams payload;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage("ClearResult", &payload);
    if (self->HomeBtn && self->HomeBtn->node()->activeInHierarchy()) {
        // Given back because onHomeBtnClick tests canAct itself and would otherwise refuse the
        // call.
        self->canClick = true;
        self->onHomeBtnClick();
        co_return;
    }
    co_await NextOrLives(self, true);
}

void LevelClearUI::onHomeBtnClick() {
    if (!canAct()) return;
    canClick = false;
    skipClearData();
    run(HomeFlow(engine::Ref<LevelClearUI>(this)), "LevelClearUI home");
}

void LevelClearUI::onCloseBtnClick() {
    engine::Log::info("<color=green>LevelClearUI-->onCloseBtnClick</color> " +
                      Vastrel::Util::BoolText(canClick) + " " + Vastrel::Util::BoolText(isAnimFinished) +
                      " " + Vastrel::Util::BoolText(isSkip));
    // Closing is the same as going home, including the canAct test made there.
    onHomeBtnClick();
}

engine::Task<void> LevelClearUI::HomeFlow(engine::Ref<LevelClearUI> self) {
    self->showBoxCash();
    // Not awaited: the main screen opens 0.3 s after the close begins, whether or not it has
    // ended, and the level is quit only after that.
    self->Close().detach("LevelClearUI close");
    co_await Vastrel::AsyncHelp::Delay(0.3f);
    UIHelp::Open(UIName::MainUI);
    GameCtrl::Instance().Quit(false);
}

void LevelClearUI::onTrackingClick() {
    if (auto* prompt = dynamic_cast<AllowTrackingUI*>(UIHelp::Open("AllowTrackingUI")))
        prompt->okAction = [this] {
            if (trackingWidget) trackingWidget->refreshView();
        };
}

}  // namespace Quorrel
