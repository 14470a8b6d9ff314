/*
 * Runs the shop as a page of the home screen, with a ShopCellList for the entries and a dimming
 * mask behind them. The home screen calls initView on entry and outView on leaving; between them,
 * refreshView and the RefreshShopList event rebuild the list. IsCanCtrl holds back both kinds of
 * refresh until the page has first been entered.
 */
#include "monetization/ShopPage.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIScrollView.h"

namespace Quorrel {

ENGINE_COMPONENT(ShopPage);

using Vastrel::EventManager::TavoEventHandle;
using Vastrel::EventManager::TavoEventManager;
using Vastrel::UI::UIBind;

void ShopPage::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // A property missing from the template keeps the default from the class.
    alpha = properties.value("alpha", alpha);
    fadeTime = properties.value("fadeTime", fadeTime);
}

void ShopPage::awake() {
    auto* view = UIBind::Get<UIScrollView>(node(), "m_listView", "ShopPage");
    list = std::make_unique<ShopCellList>(view, false);
    noneNode = UIBind::Child(node(), "noneNode", "ShopPage", false);
    bgMask = UIBind::Get<engine::Image>(node(), "bgMask", "ShopPage", false);
    // Starts transparent, so the first fade to `alpha` runs its full length.
    if (bgMask) bgMask->color.a = 0;
}

void ShopPage::onEnable() {
    auto& bus = TavoEventManager::Instance();
    const auto handle = TavoEventHandle::bind<&ShopPage::OnRefreshShopList>(this);
    // Removing the handler first keeps it registered once even if the page is enabled twice in a
    // row.
    bus.UnRegisterEventMessage(TavoEventName::RefreshShopList, handle);
    bus.RegisterEventMessage(TavoEventName::RefreshShopList, handle);
}

void ShopPage::onDisable() {
    TavoEventManager::Instance().UnRegisterEventMessage(
        TavoEventName::RefreshShopList, TavoEventHandle::bind<&ShopPage::OnRefreshShopList>(this));
}

void ShopPage::initView() {
    auto& logic = LogicMng::Instance();
    logic.IAPLogic.Init(false);
    shopLogic = &logic.ShopLogic;
    OldRemoveads = DataMng::Instance().PlayerData.IsRemoveAd();
    if (list->m_listView) list->m_listView->node()->setActive(true);
    if (noneNode) noneNode->setActive(false);
    IsCanCtrl = true;
    PlayRefreshAni();
    fadeTo(alpha);
}

void ShopPage::outView() {
    fadeTo(0);
}

void ShopPage::refreshView() {
    if (IsCanCtrl) PlayRefreshAni();
}

void ShopPage::OnRefreshShopList(Vastrel::BaseEventParams*) {
    if (IsCanCtrl) PlayRefreshAni();
}

void ShopPage::PlayRefreshAni() {
    run(list->PlayRefreshAni(), "ShopPage pop-in");
}

// The time shrinks with the distance left, which keeps the fading speed constant when a fade is
// reversed midway. With alpha 0.6 and fadeTime 0.3, going from 0.2 to 0.6 takes 0.3 * 0.4 / 0.6 =
// 0.2. The early return also prevents a division by an alpha of zero.
void ShopPage::fadeTo(float target) {
    if (!bgMask || alpha <= 0) return;
    engine::Tweens::kill(bgMask->node());
    const float seconds = fadeTime * std::fabs(bgMask->color.a - target) / alpha;
    engine::Tweens::fade(bgMask, target, seconds);
}

}  // namespace Quorrel
