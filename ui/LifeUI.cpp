/*
 * Keeps the lives screen in step with the player's data and carries out the two refills it offers.
 * OnCreate finds the widgets and binds the buttons, Init draws once, and update redraws until
 * isClosing is set. The close button, a successful coin exchange, an earned video and a full count
 * met by the countdown all end in closeUI. No life count is kept here: each redraw reads
 * PlayerData again.
 */
#include "ui/LifeUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/TimerLogic.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(LifeUI);

using Vastrel::UI::UIBind;

void LifeUI::OnCreate() {
    BaseUI::OnCreate();
    coinNode = UIBind::Child(node(), "coinNode", "LifeUI");
    rvBtn = UIBind::Get<engine::Button>(node(), "rvBtn", "LifeUI");
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", "LifeUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "LifeUI");
    titleText = UIBind::Get<engine::Text>(node(), "titleText", "LifeUI");
    countDownText = UIBind::Get<engine::Text>(node(), "countDownText", "LifeUI");
    countText = UIBind::Get<engine::Text>(node(), "countText", "LifeUI");
    noLifeNode = UIBind::Child(node(), "noLifeNode", "LifeUI");
    exchangePriceText = UIBind::Get<engine::Text>(node(), "exchangePriceText", "LifeUI");
    exchangeLifeText = UIBind::Get<engine::Text>(node(), "exchangeLifeText", "LifeUI");
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
    UIBind::Click(okBtn, [this] { onOkBtnClick(); });
    UIBind::Click(rvBtn, [this] { onRvBtnClick(); });
}

void LifeUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
    isClosing = false;
}

void LifeUI::update() {
    // Redrawing has to stop once closeUI has run: with full lives UpdateCountdown would otherwise
    // call closeUI again on each update while the close is still going on.
    if (!isClosing) UpdateInfo();
}

void LifeUI::UpdateInfo() {
    refreshNode();
    if (countText) countText->setText(std::to_string(DataMng::Instance().PlayerData.getCurrentLife()));
    UpdateCountdown();
}

void LifeUI::refreshNode() {
    const bool noLife = DataMng::Instance().PlayerData.isNoLifeFull();
    if (noLifeNode) noLifeNode->setActive(noLife);
    if (coinNode) coinNode->setActive(noLife);
    if (titleText) titleText->setText(noLife ? noLifeDesc : moreLifeDesc);
    // With lives left, the exchange texts are not rewritten. With none left, an EnergyMax of 5 and
    // an ExchangePerLifeCash of 100 would give "+5" and "500".
    if (!noLife) return;
    const int lives = GameConfig::EnergyMax();
    if (exchangeLifeText) {
        std::string gain = "+";
        gain += std::to_string(lives);
        exchangeLifeText->setText(gain);
    }
    // The price GameCtrl charges for the refill.
    if (exchangePriceText)
        exchangePriceText->setText(std::to_string(GameConfig::ExchangePerLifeCash * lives));
}

void LifeUI::UpdateCountdown() {
    if (DataMng::Instance().PlayerData.isLifeFull()) {
        if (countDownText) countDownText->setText("FULL");
        closeUI();
        return;
    }
    TimerLogic timers;
    if (countDownText) countDownText->setText(timers.formatCountdown(timers.getRecoverLifeTime()));
}

void LifeUI::closeUI() {
    if (closeAction) {
        // Moved out and cleared before the call, so an action that comes back into closeUI is not
        // run twice, and a new closeAction it sets is not wiped afterwards.
        auto action = std::move(closeAction);
        closeAction = nullptr;
        action();
    }
    Close().detach("LifeUI close");
    isClosing = true;
}

void LifeUI::onCloseBtnClick() {
    if (canClick) closeUI();
}

void LifeUI::onOkBtnClick() {
    if (!canClick) return;
    // When the exchange is not possible the shop is opened and this screen is left as it is.
    // Otherwise it closes only if exchangeFullLife reports success.
    if (!GameCtrl::Instance().checkCanExchangeFullLife()) {
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::Energy, 0);
        return;
    }
    if (GameCtrl::Instance().exchangeFullLife()) closeUI();
}

void LifeUI::onRvBtnClick() {
    if (canClick) run(RvFlow(engine::Ref<LifeUI>(this)), "LifeUI video");
}

// Static with a Ref parameter, so the coroutine frame holds its own handle to the screen across
// the wait for the video.
engine::Task<void> LifeUI::RvFlow(engine::Ref<LifeUI> self) {
    if (!Vastrel::Util::IsInternetReachable()) {
        UIHelp::Prompt("Please connect to the internet and try again.", "NETWORK UNAVAILABLE");
        co_return;
    }
    if (!LogicMng::Instance().AdLogic.IsRVAvailable()) {
        UIHelp::Prompt("Oh no! There was a problem with the network. Please try again.", "NOTICE");
        co_return;
    }
    engine::Task<bool> video = LogicMng::Instance().AdLogic.ShowRewarded(RewardedAdFrom::Life);
    const bool earned = co_await video;
    if (!earned) co_return;
    // The life is granted before isClosing is looked at: the screen may have closed while the
    // video ran, and an earned reward must still be given. In that case only the second closeUI is
    // skipped.
    GameCtrl::Instance().rvAddLife();
    if (!self->isClosing) self->closeUI();
}

}  // namespace Quorrel
