/*
 * Shows a coin count in one of two ways. An ordinary bar copies FlyCashUI's displayed count when
 * enabled and on each UpdateCashBar event; an overlay bar ignores both and is driven by AddCash,
 * which only stores a range and lets the per-frame update step through it. The event registration
 * lasts from enable to disable. The sale badge is refreshed every frame and takes turns with
 * AddObj.
 */
#include "monetization/CashBarWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/core/AppStartState.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/FlyCashUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(CashBarWidget);

using Vastrel::UI::UIBind;

void CashBarWidget::awake() {
    ShopBtn = UIBind::Get<engine::Button>(node(), "ShopBtn", "CashBarWidget", false);
    CashTxt = UIBind::Get<engine::Text>(node(), "CashTxt", "CashBarWidget");
    SaleObj = UIBind::Child(node(), "SaleObj", "CashBarWidget", false);
    AddObj = UIBind::Child(node(), "AddObj", "CashBarWidget", false);
    CoinObj = UIBind::Child(node(), "CoinObj", "CashBarWidget");
    UIBind::Click(ShopBtn, [this] { OnOpenShop(); });
}

void CashBarWidget::onEnable() {
    RegisterEvents();
    UpdateSale();
    if (!IsInFlyCashUI) UpdateInfo();
}

void CashBarWidget::onDisable() {
    UnregisterEvents();
}

void CashBarWidget::update() {
    UpdateSale();
    UpdateCash();
}

engine::Task<void> CashBarWidget::AddCash(int fromCash, int toCash) {
    from = fromCash;
    to = toCash;
    // A call during a running count replaces its range and starts the half second over.
    runningTime = 0;
    isStart = true;
    return Vastrel::AsyncHelp::WaitUntil(
        [self = engine::Ref<CashBarWidget>(this)] { return !self || !self->isStart; });
}

void CashBarWidget::UpdateInfo() {
    if (CashTxt) CashTxt->setText(std::to_string(FlyCashUI::CurDisplayCash));
}

void CashBarWidget::UpdateInfo(Vastrel::BaseEventParams*) {
    if (!IsInFlyCashUI) UpdateInfo();
}

void CashBarWidget::UpdateSale() {
    // Offers are asked about only once the app has started; until then both objects keep their
    // state.
    if (!SaleObj || !Vastrel::AppStartState::IsStarted) return;
    const bool sale = LogicMng::Instance().OfferLogic.isInOffer();
    SaleObj->setActive(sale);
    if (AddObj) AddObj->setActive(!sale);
}

void CashBarWidget::UpdateCash() {
    if (!isStart) return;
    runningTime += static_cast<float>(engine::Time::deltaTime());
    // The final frame still goes on to set the text below, so the end value gets shown.
    if (runningTime > duration) isStart = false;
    // Linear over `duration`: from 100 to 150, 0.25 s gives 125. A last frame at 0.52 s gives 152,
    // which the min below cuts to 150.
    const float value = static_cast<float>(from) + runningTime * (static_cast<float>(to - from) / duration);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    cash = std::min(to, static_cast<int>(std::nearbyint(value)));
    if (CashTxt) CashTxt->setText(std::to_string(cash));
}

void CashBarWidget::OnOpenShop() {
    UIHelp::Open(UIName::ShopUI);
}

void CashBarWidget::RegisterEvents() {
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::UpdateCashBar,
        Vastrel::EventManager::TavoEventHandle::keyed(
            this, "cash", [this](Vastrel::BaseEventParams* p) { UpdateInfo(p); }));
}

void CashBarWidget::UnregisterEvents() {
    // Carries the same owner and key as the registration, so it needs no callback.
    Vastrel::EventManager::TavoEventManager::Instance().UnRegisterEventMessage(
        TavoEventName::UpdateCashBar, Vastrel::EventManager::TavoEventHandle::keyed(this, "cash", {}));
}

}  // namespace Quorrel
