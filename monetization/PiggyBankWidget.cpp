/*
 * Drives the piggy button through two flows, chosen by isCollect. On the home page appear plays
 * the entry state, then enables the button and shows the current amount. On the level clear appear
 * leaves the button disabled, and piggyBankCollect later animates the deposit, refreshes the
 * widget and decides whether the bank screen opens. BankCash already contains the deposit in that
 * flow, and GameCtrl's piggyBankGet says how much of it is new. collectedAction continues the
 * sequence, either directly or when the bank screen closes.
 */
#include "monetization/PiggyBankWidget.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AnimUtil.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "monetization/PiggyBankUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(PiggyBankWidget);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "PiggyBankWidget";

PlayerData& player() {
    return DataMng::Instance().PlayerData;
}

// The day is counted from ShowBankBtnTime, which checkPiggyBankFull stamps when it opens the
// screen for this reason; a full bank therefore doesn't open it again on the same day.
bool fullOnANewDay() {
    const auto& p = player();
    return p.BankCash == GameConfig::piggyBankMax &&
           Vastrel::DateTimeUtil::CalcDiffDay(p.ShowBankBtnTime, Vastrel::DateTimeUtil::Now()) >= 1;
}

}  // namespace

void PiggyBankWidget::awake() {
    piggyAnim = UIBind::Get<engine::Animator>(node(), "piggyAnim", kOwner);
    piggyBtn = UIBind::Get<engine::Button>(node(), "piggyBtn", kOwner);
    piggyCashText = UIBind::Get<engine::Text>(node(), "piggyCashText", kOwner);
    cashBar = UIBind::Child(node(), "cashBar", kOwner);
    cashBarText = UIBind::Get<engine::Text>(node(), "cashBarText", kOwner);
}

void PiggyBankWidget::onEnable() {
    addListeners();
    run(appear(engine::Ref<PiggyBankWidget>(this)), "PiggyBankWidget appear");
}

void PiggyBankWidget::addListeners() {
    UIBind::Click(piggyBtn, [this] { onPiggyBtnClick(); });
}

void PiggyBankWidget::refreshWidgetState() {
    const auto& p = player();
    // The level must be above the limit; a player exactly at it doesn't see the button yet.
    node()->setActive(!p.hasGotPiggyBank && GameConfig::HasPiggyBank &&
                      p.Level > GameConfig::piggyBankLevelLimit);
}

void PiggyBankWidget::setCashBarText(int cash) {
    if (cashBarText) cashBarText->setText(std::to_string(cash));
}

void PiggyBankWidget::setOldCashBarText() {
    if (node()->activeSelf() && isCollect)
        setCashBarText(player().BankCash - GameCtrl::Instance().piggyBankGet);
}

bool PiggyBankWidget::needPiggyBankShow() const {
    // These are the same two conditions on which checkPiggyBankFull opens the screen, so a change
    // to one has to be made in the other.
    return player().BankCash == GameConfig::piggyBankBuyLimit || fullOnANewDay();
}

void PiggyBankWidget::setBtnInteractable(bool interactable) {
    if (piggyBtn) piggyBtn->interactable = interactable;
}

engine::Task<void> PiggyBankWidget::initPiggy() {
    return appear(engine::Ref<PiggyBankWidget>(this));
}

engine::Task<void> PiggyBankWidget::appear(engine::Ref<PiggyBankWidget> self) {
    self->refreshWidgetState();
    if (!self->node()->activeSelf()) co_return;
    // Taps are refused for the length of the appear state. On the level clear the method returns
    // before enabling them again, and that screen decides through setBtnInteractable.
    self->setBtnInteractable(false);
    if (self->cashBar) self->cashBar->setActive(self->isCollect);
    auto measure = Vastrel::AnimUtil::GetStateLength(self->piggyAnim, "piggyappear");
    const float length = co_await measure;
    co_await Vastrel::AsyncHelp::Delay(length);
    if (self->isCollect) co_return;
    self->setBtnInteractable(true);
    self->refreshPiggy();
}

void PiggyBankWidget::refreshPiggy() {
    refreshWidgetState();
    if (!node()->activeSelf()) return;
    auto& p = player();
    p.IsBankCashFull = p.BankCash >= GameConfig::piggyBankMax;
    if (piggyCashText) piggyCashText->setText(std::to_string(p.BankCash));
    if (piggyAnim) piggyAnim->play(p.IsBankCashFull ? "mainpageFullpig" : "mainPageNormalPig", 0, 0);
}

engine::Task<void> PiggyBankWidget::piggyBankCollect() {
    return collect(engine::Ref<PiggyBankWidget>(this));
}

engine::Task<void> PiggyBankWidget::collect(engine::Ref<PiggyBankWidget> self) {
    // Read before refreshPiggy rewrites the flag at the end, so the collect state is picked by how
    // the bank looked before this refresh.
    const bool wasFull = player().IsBankCashFull;
    const int get = GameCtrl::Instance().piggyBankGet;
    self->setCashBarText(player().BankCash - get);
    if (get > 0) {
        PiggyBankWidget* widget = self.get();
        auto v = std::make_shared<float>(0.0f);
        // An earlier count is stopped first, or two tweens would write to the same label.
        self->countUp.kill();
        // The tween moves v from 0 to 1, and the label shows the bank less the part not yet
        // counted. With 500 in the bank, a deposit of 40 and a value of 0.25 it shows 500 - 30 =
        // 470.
        self->countUp = engine::Tweens::to([v] { return *v; },
                                           [widget, v, get](float value) {
                                               *v = value;
                                               widget->setCashBarText(player().BankCash -
                                                                      static_cast<int>((1 - value) * get));
                                           },
                                           1.0f, widget->tweenTime)
                            .setDelay(widget->delayTweenTime)
                            .setTarget(widget->node())
                            .onComplete([widget] {
                                // Ends on the exact amount and clears the deposit, so a later
                                // collect doesn't count the same cash again.
                                widget->setCashBarText(player().BankCash);
                                GameCtrl::Instance().piggyBankGet = 0;
                            });
    }
    const std::string state = wasFull ? "piggycollectcoin_full" : "piggycollectcoins";
    if (self->piggyAnim) self->piggyAnim->play(state, 0, 0);
    // The two frames give the animator time to enter the state before its length is asked for.
    // Without an animator the length is 0. The count-up isn't awaited here; by default it takes
    // 0.2 + 1.2 = 1.4 seconds on its own.
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();
    const double length = self->piggyAnim ? self->piggyAnim->stateLengthIfCurrent(state) : 0;
    co_await Vastrel::AsyncHelp::Delay(static_cast<float>(length));
    self->refreshPiggy();
    self->checkPiggyBankFull();
}

void PiggyBankWidget::openBankScreen(std::function<void()> closeAction, bool fromLevelClear) {
    // The action is handed to the screen or, if no such screen results, run at once; otherwise the
    // level-clear sequence would wait for a close that never comes.
    if (auto* screen = dynamic_cast<PiggyBankUI*>(UIHelp::Open("PiggyBankUI")))
        screen->closeAction = std::move(closeAction);
    else if (closeAction)
        closeAction();
    OpenPiggyBankUITrackEvent e;
    e.From = fromLevelClear ? OpenPiggyBankUIFrom::NextButton : OpenPiggyBankUIFrom::MainButton;
    e.Trigger();
}

void PiggyBankWidget::checkPiggyBankFull() {
    auto& p = player();
    if (p.BankCash == GameConfig::piggyBankBuyLimit) {
        openBankScreen(collectedAction, true);
        return;
    }
    if (fullOnANewDay()) {
        openBankScreen(collectedAction, true);
        // Stamped and saved for the full bank only; opening at the buy limit doesn't use up the
        // day's showing.
        p.ShowBankBtnTime = Vastrel::DateTimeUtil::Now();
        p.Save();
        return;
    }
    if (collectedAction) collectedAction();
}

void PiggyBankWidget::onPiggyBtnClick() {
    // The screen may outlive this widget (a restart), so the refresh holds it weakly.
    engine::Ref<PiggyBankWidget> self(this);
    openBankScreen(
        [self] {
            // If the widget is gone by the time the screen closes, the refresh is skipped.
            if (PiggyBankWidget* widget = self.tryGet()) widget->refreshPiggy();
        },
        isCollect);
}

}  // namespace Quorrel
