/*
 * Runs the set-up of the home page, the way into a level and the tracking and cross-promotion
 * steps. initView starts a coroutine that locks taps, waits for the collect bar, then for the
 * tracking step, and unlocks at the end. The two waits poll activityBar->isAnimFinished and
 * isReadyToStart; the latter is set by whichever tracking path ends the step. The owner hears of
 * each lock and of a started level through mainCanClickAction and enterGameAction, while update
 * keeps the double-score countdown current.
 */
#include "ui/MainPage.h"

#include <string>

#include "daily/AllowTrackingUI.h"
#include "daily/TrackRewardUI.h"
#include "daily/TrackingWidget.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "events/CollectEventWindow.h"
#include "events/CollectRewardBarWidget.h"
#include "events/DoubleItemTip.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/TimerLogic.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "monetization/PiggyBankWidget.h"
#include "online/BlockAdWidget.h"
#include "online/CrossPromotion.h"
#include "ui/BaseUI.h"
#include "ui/IconAnim.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(MainPage);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* CrossPromotionFinished = "CrossPromotionUpdateServerInfoFinished";

// Predicates for the set-up's waits, made outside the coroutine that waits on them.
std::function<bool()> barFinished(engine::Ref<MainPage> page) {
    // A page that is gone, or one without a collect bar, counts as finished. Otherwise the wait
    // could never end, as nothing would be left to set the flag.
    return [page] {
        MainPage* p = page.tryGet();
        return !p || !p->activityBar || p->activityBar->isAnimFinished;
    };
}

std::function<bool()> readyToStart(engine::Ref<MainPage> page) {
    return [page] {
        MainPage* p = page.tryGet();
        // Here too a vanished page ends the wait instead of holding it open.
        return !p || p->isReadyToStart;
    };
}

Vastrel::Track::TrackListener crossPromotionListener(MainPage* page) {
    // A lambda cannot be compared with another, so the listener is identified by the page and a
    // name. Adding and removing both build it here, which keeps the two keys the same.
    return Vastrel::Track::TrackListener::keyed(
        page, "OnCrossPromotionUpdateServerInfoFinished",
        [page](Vastrel::Track::TrackEvent& e) { page->OnCrossPromotionUpdateServerInfoFinished(e); });
}

}  // namespace

void MainPage::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    iconNames = properties.value("iconAnimArray", iconNames);
}

void MainPage::awake() {
    levelText = UIBind::Get<engine::Text>(node(), "levelText", "MainPage");
    PlayBtn = UIBind::Get<engine::Button>(node(), "PlayBtn", "MainPage");
    doubleNode = UIBind::Child(node(), "doubleNode", "MainPage");
    doubleBtn = UIBind::Get<engine::Button>(node(), "doubleBtn", "MainPage");
    doubleTipPos = UIBind::Child(node(), "doubleTipPos", "MainPage");
    doubleTimeText = UIBind::Get<engine::Text>(node(), "doubleTimeText", "MainPage");
    doubleTip = UIBind::Get<DoubleItemTip>(node(), "doubleTip", "MainPage", false);
    trackingWidget = UIBind::Get<TrackingWidget>(node(), "trackingWidget", "MainPage", false);
    trackingBtn = UIBind::Get<engine::Button>(node(), "trackingBtn", "MainPage", false);
    piggyBankWidget = UIBind::Get<PiggyBankWidget>(node(), "piggyBankWidget", "MainPage", false);
    activityBar = UIBind::Get<CollectRewardBarWidget>(node(), "activityBar", "MainPage", false);
    BlockAdWidget = UIBind::Get<Quorrel::BlockAdWidget>(node(), "BlockAdWidget", "MainPage", false);
    // Cleared first so that a repeated awake does not list icons twice. Names that are not found
    // are left out, so the loops over the array need no null check.
    iconAnimArray.clear();
    for (const auto& name : iconNames)
        if (auto* icon = UIBind::Get<IconAnim>(node(), name, "MainPage")) iconAnimArray.push_back(icon);
}

void MainPage::onEnable() {
    // Icons start hidden on each enable and appear when showIcons is called, which MainUI does
    // from an animation event.
    for (IconAnim* icon : iconAnimArray) icon->hide();
}

void MainPage::onDisable() {
    // The listener captures a plain pointer to this page, so it is taken off the bus when the page
    // is disabled. The flag tells whether there is one to remove.
    if (!isRegisterCrossPromotionUpdateServerInfoFinished) return;
    Vastrel::Track::TrackEventMng::Instance().RemoveEventListener(CrossPromotionFinished,
                                                                  crossPromotionListener(this));
    isRegisterCrossPromotionUpdateServerInfoFinished = false;
}

void MainPage::initView() {
    run(InitViewFlow(engine::Ref<MainPage>(this)), "MainPage set-up");
}

engine::Task<void> MainPage::InitViewFlow(engine::Ref<MainPage> self) {
    // Taps stay locked through both waits below. The owner is told as well, so paging and the tab
    // bar are locked together with the page's own buttons.
    self->setClickEnabled(false);
    if (self->activityBar && self->activityBar->rootNode) self->activityBar->rootNode->setActive(false);
    self->hideRewardTip();
    self->bindButtons();
    self->UpdateInfo();
    if (CollectRewardBarWidget* bar = self->activityBar) {
        bar->updateBarBg(0);
        bar->initView();
        bar->barAction = [page = self.get()] { page->openBarActiveUI(); };
    }
    co_await Vastrel::AsyncHelp::WaitUntil(barFinished(self));
    // Reset before checkPopTracking, which may set the flag within the call. Resetting it
    // afterwards would lose that answer and leave the page locked.
    self->isReadyToStart = false;
    self->checkPopTracking();
    co_await Vastrel::AsyncHelp::WaitUntil(readyToStart(self));
    self->ShowBlockAd();
    self->setClickEnabled(true);
}

void MainPage::bindButtons() {
    UIBind::Click(PlayBtn, [this] { OnPlay(); });
    UIBind::Click(doubleBtn, [this] {
        if (doubleTip && doubleTipPos) doubleTip->showItemsTips(doubleTipPos->position());
    });
    UIBind::Click(trackingBtn, [this] { onTrackingClick(); });
}

void MainPage::UpdateInfo() {
    if (levelText) levelText->setText("Level " + std::to_string(DataMng::Instance().PlayerData.Level));
    refreshTracking();
    if (piggyBankWidget) {
        piggyBankWidget->isCollect = false;
        piggyBankWidget->refreshWidgetState();
    }
}

void MainPage::refreshTracking() {
    if (trackingWidget) trackingWidget->refreshView();
}

void MainPage::setClickEnabled(bool enabled) {
    // The page's own flag guards PlayFlow and openBarActiveUI; the action passes the same value on
    // to the owner, if one has set it.
    canClick = enabled;
    if (mainCanClickAction) mainCanClickAction(enabled);
}

void MainPage::OnPlay() {
    run(PlayFlow(engine::Ref<MainPage>(this)), "MainPage play");
}

engine::Task<void> MainPage::PlayFlow(engine::Ref<MainPage> self) {
    // The tap lock is checked here and not in the button's handler, so a call to OnPlay from
    // MainUI::PlayInMainPage obeys it too.
    if (!self->canClick) co_return;
    // Without a life to play with, the lives screen opens and the home screen stays where it is.
    if (!DataMng::Instance().PlayerData.checkLife(1)) {
        UIHelp::Open("LifeUI");
        co_return;
    }
    if (Vastrel::UI::UIManager* manager = Vastrel::UI::UIManager::Instance())
        if (Vastrel::UI::BaseUI* home = manager->GetUIByName("MainUI")) {
            engine::Task<void> close = home->Close();
            // The level starts only after the home screen has finished closing. When there is no
            // manager or no MainUI, this step is skipped and the level starts at once.
            co_await close;
        }
    GameCtrl::Instance().startOvalo(true);
    // Called after startOvalo because MainUI::enterGame reads GameCtrl's PlayingType to choose the
    // page to remember.
    if (self->enterGameAction) self->enterGameAction();
}

void MainPage::openBarActiveUI() {
    if (canClick) CollectEventWindow::openFromBar();
}

void MainPage::onTrackingClick() {
    if (auto* prompt = dynamic_cast<AllowTrackingUI*>(UIHelp::Open("AllowTrackingUI"))) {
        // Accepting goes on to the reward check, which sets isReadyToStart itself or leaves that
        // to the reward screen. Closing sets it directly, and so does a prompt that could not be
        // opened.
        prompt->okAction = [this] {
            refreshTracking();
            checkPopTrackingReward();
        };
        prompt->closeAction = [this] { isReadyToStart = true; };
    } else {
        isReadyToStart = true;
    }
    refreshTracking();
}

void MainPage::checkPopTracking() {
    // Each path from here must end with isReadyToStart set, at once or from a screen's callback:
    // InitViewFlow waits for it, and taps stay locked until then. A new branch has to keep to
    // this.
    if (LogicMng::Instance().AllowTrackingLogic.checkPopAllowTracking())
        isReadyToStart = true;  // the pop-up queue shows the pre-prompt
    else
        checkPopTrackingReward();
}

void MainPage::checkPopTrackingReward() {
    if (LogicMng::Instance().AllowTrackingLogic.checkPopAllowTrackingReward())
        showTrackReward();
    else
        isReadyToStart = true;
}

void MainPage::showTrackReward() {
    if (auto* reward = dynamic_cast<TrackRewardUI*>(UIHelp::Open("TrackRewardUI")))
        reward->okAction = [this] {
            refreshTracking();  // the reward is given: the widget has nothing left to offer
            isReadyToStart = true;
        };
    else
        isReadyToStart = true;
}

void MainPage::ShowBlockAd() {
    // Below the start level nothing is loaded and no listener is added. With a start level of 10,
    // level 9 returns here and level 10 goes on.
    if (DataMng::Instance().PlayerData.Level < GameConfig::CrossPromotion::MainBlockStartLevel()) return;
    engine::Log::info("CrossPromotion ShowBlockAd 1");
    isRegisterCrossPromotionUpdateServerInfoFinished = false;
    if (CrossPromotion::Instance().LoadMainUIAd(BlockAdWidget)) return;
    engine::Log::info("CrossPromotion ShowBlockAd 2");
    // A false result from LoadMainUIAd means trying again later: the listener calls ShowBlockAd
    // once the server information has been updated.
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        CrossPromotionFinished, crossPromotionListener(this), Vastrel::Track::TrackEventMng::Priority::Low);
    isRegisterCrossPromotionUpdateServerInfoFinished = true;
}

void MainPage::OnCrossPromotionUpdateServerInfoFinished(Vastrel::Track::TrackEvent&) {
    ShowBlockAd();
}

void MainPage::update() {
    UpdateCountdown();
    // Holding the pointer down anywhere puts the double-score tip away, not just a press on the
    // tip itself.
    if (engine::Input::pointerHeld()) hideRewardTip();
}

void MainPage::UpdateCountdown() {
    TimerLogic timers;
    const int left = timers.getDoubleScoreTime();
    // At 0 or less the whole node is hidden, so the text can keep its last value.
    if (doubleNode) doubleNode->setActive(left > 0);
    if (left > 0 && doubleTimeText) doubleTimeText->setText(timers.formatCountdown(left));
}

void MainPage::hideRewardTip() {
    if (doubleTip) doubleTip->hideItemsTips();
}

void MainPage::showIcons() {
    for (IconAnim* icon : iconAnimArray) icon->show();
}

}  // namespace Quorrel
