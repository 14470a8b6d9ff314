/*
 * Sells the remove-ads product or leads on to the full shop. Init looks up the shop row and binds
 * the buttons; the screen's own buy button and the RemoveAdItem rows both enter through
 * OnBuyProduct, which tracks the tap and starts buy. The buy and more coroutines reach the screen
 * through a Ref and close it themselves.
 */
#include "monetization/RemoveAdUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(RemoveAdUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "RemoveAdUI";

}  // namespace

void RemoveAdUI::OnCreate() {
    BaseUI::OnCreate();
    RemoveAdsPrice = UIBind::Get<engine::Text>(node(), "RemoveAdsPrice", kOwner);
    BuyRemoveAdsBtn = UIBind::Get<engine::Button>(node(), "BuyRemoveAdsBtn", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", kOwner);
    MoreBtn = UIBind::Get<engine::Button>(node(), "MoreBtn", kOwner, false);
}

void RemoveAdUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    removeadsdata = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(GameConfig::NoAdName());
    if (!removeadsdata) {
        engine::Log::warning("RemoveAdUI: no shop row \"" + GameConfig::NoAdName() + "\"; closing");
        // Returns before any button is bound, so the handlers below can count on a shop row.
        UIHelp::Close(uiName);
        return;
    }
    const std::string local = IAPSDK::Instance().GetLocalPrice(removeadsdata->Name);
    if (RemoveAdsPrice) RemoveAdsPrice->setText(local.empty() ? removeadsdata->ShowPrice : local);
    UIBind::Click(CloseBtn, [this] { UIHelp::Close(uiName); });
    UIBind::Click(BuyRemoveAdsBtn, [this] {
        OnBuyProduct(removeadsdata, BuyRemoveAdsBtn ? BuyRemoveAdsBtn->node() : nullptr);
    });
    UIBind::Click(MoreBtn, [this] { OnMore(); });
}

void RemoveAdUI::OnBuyProduct(const IapShopElement* Data, engine::Node* startPos) {
    if (!Data) return;
    // Sent before the purchase starts, so it counts taps, including those that end without a
    // purchase.
    ClickRemoveAdItemTrackEvent e;
    e.Name = Data->Name;
    e.Trigger();
    // The start node travels as a Ref because it may be gone by the time the purchase ends.
    run(buy(engine::Ref<RemoveAdUI>(this), Data, engine::Ref<engine::Node>(startPos)), "RemoveAdUI buy");
}

engine::Task<void> RemoveAdUI::buy(engine::Ref<RemoveAdUI> self, const IapShopElement* data,
                                   engine::Ref<engine::Node> startPos) {
    // Name and coins are copied before the first wait, so nothing after it reads the shop row.
    const std::string name = data->Name;
    const int cash = data->CashNum;
    auto purchase = LogicMng::Instance().ShopLogic.Buy(name);
    const bool bought = co_await purchase;
    // A purchase that does not go through leaves the screen open, and the player can tap again.
    if (!bought) co_return;
    if (cash > 0) {
        // tryGet() gives null if the start node no longer exists.
        auto fly = UIHelp::FlyCash(cash, true, CashBarType::NoPlusButton, startPos.tryGet(), 8);
        co_await fly;
    }
    UIHelp::Close(self->uiName);
}

void RemoveAdUI::OnMore() {
    run(more(engine::Ref<RemoveAdUI>(this)), "RemoveAdUI more");
}

engine::Task<void> RemoveAdUI::more(engine::Ref<RemoveAdUI> self) {
    // Announced before the close begins, so the pop-up pass already knows that the shop follows.
    LogicMng::Instance().CheckPopupLogic.WillPopUI(std::string(UIName::ShopUI));
    auto close = self->Close();
    // The tracking and the shop wait until this screen has finished closing.
    co_await close;
    CloseRemoveAdUITrackEvent closed;
    closed.Trigger();
    UIHelp::TrackShopOpened(OpenShopUIFrom::RemoveAdUI);
    // Set before the shop opens, so that the shop finds the value when it starts up.
    LogicMng::Instance().ShopLogic.NowShowListType = 1;
    UIHelp::Open(UIName::ShopUI);
}

}  // namespace Quorrel
