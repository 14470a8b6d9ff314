/*
 * Shows one limited-time product with its price, contents and countdown, and carries the player
 * through buying it. Init finds the shop row by the saved offer name and keeps it in Data, which
 * the click handlers and the purchase read later. A one-second timer, started in onEnable and
 * cancelled in onDisable, refreshes the countdown and disables the buy button once the end has
 * passed. The purchase is a coroutine that awaits the shop, then the cash flight, and closes the
 * screen last.
 */
#include "monetization/OfferUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/GameLogic.h"
#include "monetization/IAPSDK.h"
#include "monetization/ShopItemIcons.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(OfferUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "OfferUI";

void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

void OfferUI::OnCreate() {
    BaseUI::OnCreate();
    Ads = UIBind::Get<engine::Image>(node(), "Ads", kOwner, false);
    RewardNum = UIBind::Get<engine::Text>(node(), "RewardNum", kOwner);
    OldPrice = UIBind::Get<engine::Text>(node(), "OldPrice", kOwner);
    Price = UIBind::Get<engine::Text>(node(), "Price", kOwner);
    ShowTime = UIBind::Get<engine::Text>(node(), "ShowTime", kOwner);
    BuyThisBtn = UIBind::Get<engine::Button>(node(), "BuyThisBtn", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", kOwner);
    LimitedSaleTitleObj = UIBind::Child(node(), "LimitedSaleTitleObj", kOwner);
    DiscountPackTitleObj = UIBind::Child(node(), "DiscountPackTitleObj", kOwner);
    MorePanel = UIBind::Child(node(), "MorePanel", kOwner);
    MoreText = UIBind::Get<engine::Text>(node(), "MoreText", kOwner);
    StartPoint = UIBind::Child(node(), "StartPoint", kOwner);
    Effect = UIBind::Child(node(), "Effect", kOwner, false);
    ItemParent = UIBind::Child(node(), "ItemParent", kOwner);
    // The template item is searched below ItemParent, so a missing parent leaves both pointers
    // null.
    Item = ItemParent ? UIBind::Child(ItemParent, "Item", kOwner) : nullptr;
}

void OfferUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // Cleared first so that the early returns below leave no row from a previous opening; OnBuy
    // does nothing while Data is null.
    Data = nullptr;
    if (!Vastrel::Util::IsInternetReachable()) {
        UIHelp::Prompt("Please connect to the internet and try again.", "NETWORK UNAVAILABLE");
        UIHelp::Close(uiName);
        return;
    }
    const std::string name = DataMng::Instance().OtherData.OfferIAPName;
    Data = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    if (!Data) {
        // Nothing to sell: a screen with an empty product would only mislead.
        engine::Log::warning("OfferUI: no active shop row \"" + name + "\"; closing");
        UIHelp::Close(uiName);
        return;
    }
    ShopItemIcons::Fill(ItemParent, Item, *Data);
    // Shown only when the product removes ads and the player still has them.
    if (Ads) Ads->node()->setActive(!DataMng::Instance().PlayerData.IsRemoveAd() && Data->NoAd == 1);
    // A More of 0 hides the panel; a More of 30 shows it with "30%".
    setShown(MorePanel, Data->More != 0);
    if (Data->More != 0) setText(MoreText, std::to_string(Data->More) + "%");
    // The store's localized price takes precedence; the row's own ShowPrice stands in when the
    // store gives none.
    const std::string local = IAPSDK::Instance().GetLocalPrice(Data->Name);
    setText(Price, local.empty() ? Data->ShowPrice : local);
    setText(OldPrice, GameLogic::GetOldPrice(*Data));
    setText(RewardNum, std::to_string(Data->CashNum));
    if (BuyThisBtn) BuyThisBtn->interactable = true;
    UIBind::Click(BuyThisBtn, [this] {
        ClickLimitedSaleItemTrackEvent e;
        e.Name = Data ? Data->Name : "";
        e.Trigger();
        OnBuy();
    });
    UIBind::Click(CloseBtn, [this] {
        CloseLimitedSaleUITrackEvent e;
        e.Trigger();
        UIHelp::Close(uiName);
    });
    // The titles are matched exactly, so a row with other wording shows neither title object.
    setShown(LimitedSaleTitleObj, Data->Title == "LIMITED SALE");
    setShown(DiscountPackTitleObj, Data->Title == "DISCOUNT PACK");
    RefreshTime();
}

void OfferUI::onEnable() {
    BaseUI::onEnable();
    startTimer();
}

void OfferUI::onDisable() {
    stopTimer();
    BaseUI::onDisable();
}

void OfferUI::startTimer() {
    // Any earlier timer is cancelled first, so repeated starts never leave two of them refreshing
    // the screen.
    stopTimer();
    RefreshTime();
    timer = Vastrel::TavoTimer::RepeaterTime(1, [this] { RefreshTime(); });
}

void OfferUI::stopTimer() {
    // The timer's callback captures a raw this, so it has to be cancelled before the screen goes
    // away.
    if (timer) timer->Cancel();
    timer.reset();
}

void OfferUI::RefreshTime() {
    const int64_t left = LogicMng::Instance().OfferLogic.getLeftTime();
    // Exactly 0 still counts as running. Past the end the time text keeps its last value and only
    // the button changes.
    if (left < 0) {
        if (BuyThisBtn) BuyThisBtn->interactable = false;
        return;
    }
    // Milliseconds are cut down to whole seconds: 61,999 left is shown as 61 seconds.
    setText(ShowTime, Vastrel::DisplayUtil::GetSecondsToSting(static_cast<int>(left / 1000)));
}

void OfferUI::OnBuy() {
    if (!Data) return;
    run(buy(engine::Ref<OfferUI>(this)), "OfferUI buy");
}

engine::Task<void> OfferUI::buy(engine::Ref<OfferUI> self) {
    // Both values are copied before the first wait, because Init can replace or clear Data while
    // the purchase is pending. OnBuy has already checked that Data is set.
    const std::string name = self->Data->Name;
    const int cash = self->Data->CashNum;
    auto purchase = LogicMng::Instance().ShopLogic.Buy(name);
    const bool bought = co_await purchase;
    if (!bought) co_return;
    // Disabled as soon as the purchase succeeds, so the product can't be bought again while the
    // cash is still flying.
    if (self->BuyThisBtn) self->BuyThisBtn->interactable = false;
    auto fly = UIHelp::FlyCash(cash, true, CashBarType::NoPlusButton, self->StartPoint, 8);
    co_await fly;
    CloseLimitedSaleUITrackEvent e;
    e.Trigger();
    UIHelp::Close(self->uiName);
}

}  // namespace Quorrel
