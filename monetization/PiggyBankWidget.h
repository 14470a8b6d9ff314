#pragma once

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The piggy-bank button on the home page and the level-clear screen: shows the bank, plays the
/// won level's deposit on the level clear, and opens "PiggyBankUI" when tapped or, after a
/// deposit, when the bank has just become buyable or sits full on a new day. Its screens drive
/// it; nothing opens it by name.
class PiggyBankWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(PiggyBankWidget)

    void awake() override;
    void onEnable() override;

    /// Shown exactly while the bank is on offer: not bought, the feature on, past its level.
    void refreshWidgetState();
    /// While collecting, the counter shows the bank before this level's deposit.
    void setOldCashBarText();
    /// Whether the deposit animation will end by opening the bank screen.
    bool needPiggyBankShow() const;
    /// The deposit animation: the counter counts up beside the collect state, then the widget
    /// refreshes and `checkPiggyBankFull` decides whether the bank screen opens first.
    engine::Task<void> piggyBankCollect();
    void setBtnInteractable(bool interactable);
    /// The bank amount and the normal or full state, while the widget is shown.
    void refreshPiggy();
    /// Opens the bank screen at the buy limit, or when full once per calendar day, handing it
    /// `collectedAction`; otherwise runs `collectedAction` at once.
    void checkPiggyBankFull();
    /// The appear state, then the button accepts taps unless the level clear holds it.
    engine::Task<void> initPiggy();
    void onPiggyBtnClick();
    void addListeners();

    engine::Animator* piggyAnim = nullptr;
    engine::Text* piggyCashText = nullptr;
    engine::Button* piggyBtn = nullptr;
    engine::Node* cashBar = nullptr;
    engine::Text* cashBarText = nullptr;

    /// True on the level-clear screen, false on the home page; set by those screens.
    bool isCollect = false;
    float delayTweenTime = 0.2f;
    float tweenTime = 1.2f;
    /// Runs when the piggy part of the level-clear sequence is over.
    std::function<void()> collectedAction;

  private:
    static engine::Task<void> appear(engine::Ref<PiggyBankWidget> self);
    static engine::Task<void> collect(engine::Ref<PiggyBankWidget> self);
    void setCashBarText(int cash);
    void openBankScreen(std::function<void()> closeAction, bool fromLevelClear);

    engine::Tween countUp;
};

}  // namespace Quorrel
