/*
 * Fills one shop cell from its entry, keeps the offer countdown running and handles the tap on its
 * button. awake looks up the parts, Init stores the entry and sends it through the setters its
 * type needs, and SetAction binds the tap. A tap on a product goes through OnBuyProduct to
 * ShopLogic.Buy, and the reward animation follows on success. As cells are reused, iType and Data
 * describe the entry of the latest Init, and the setters and the tap handler read them from there.
 */
#include "monetization/ShopItemCtrl.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/GameLogic.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopElement.h"
#include "monetization/ShopItemIcons.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(ShopItemCtrl);

using Vastrel::UI::UIBind;

namespace {

constexpr int kItemPack = 5;
constexpr int kNoAds = 3;
constexpr int kSubscription = 4;
constexpr int kGoldenTicket = 6;

bool isOffer(int type) {
    return type == 1 || type == 2;
}

}  // namespace

// One component serves several cell templates, so most parts are looked up as optional and stay
// null where a template lacks them. Code that uses a part has to test it first.
void ShopItemCtrl::awake() {
    constexpr const char* owner = "ShopItemCtrl";
    engine::Node* root = node();
    RewordNum = UIBind::Get<engine::Text>(root, "RewordNum", owner, false);
    MoreTsText = UIBind::Get<engine::Text>(root, "MoreTsText", owner, false);
    MorePanel = UIBind::Child(root, "MorePanel", owner, false);
    PriceText = UIBind::Get<engine::Text>(root, "PriceText", owner, false);
    OldReword = UIBind::Get<engine::Text>(root, "OldReword", owner, false);
    Icon = UIBind::Get<engine::Image>(root, "Icon", owner, false);
    cashFlyTrans = UIBind::Child(root, "cashFlyTrans", owner, false);
    Type = UIBind::Get<engine::Image>(root, "Type", owner, false);
    Ads = UIBind::Child(root, "Ads", owner, false);
    BuyThisItem = UIBind::Get<engine::Button>(root, "BuyThisItem", owner);
    LastTime = UIBind::Get<engine::Text>(root, "LastTime", owner, false);
    TitleText = UIBind::Get<engine::Text>(root, "TitleText", owner, false);
    ItemParent = UIBind::Child(root, "ItemParent", owner, false);
    HitItem = ItemParent ? UIBind::Child(ItemParent, "HitItem", owner) : nullptr;
    // The template icon stays hidden; ShopItemIcons::Fill shows copies of it.
    if (HitItem) HitItem->setActive(false);
    Effect = UIBind::Child(root, "Effect", owner, false);
    CoinNode = UIBind::Child(root, "CoinNode", owner, false);
}

void ShopItemCtrl::onEnable() {
    engine::Ref<ShopItemCtrl> self(this);
    timer = Vastrel::TavoTimer::RepeaterTime(1, [self] {
        if (self) self->UpdateCountdown();
    });
    // Fills the label at once instead of leaving it stale until the first tick.
    UpdateCountdown();
}

void ShopItemCtrl::onDisable() {
    if (timer) timer->Cancel();
    timer.reset();
}

// Data and iType must be set before the setters run, since those take no arguments and read both
// fields. The button is switched on again because the cell may last have shown a sold or expired
// offer.
void ShopItemCtrl::Init(const ShowShopList& data, int index) {
    if (Effect) Effect->setActive(true);
    shopLogic = &LogicMng::Instance().ShopLogic;
    if (BuyThisItem) BuyThisItem->interactable = true;
    NowIndex = index;
    Data = data;
    iType = data.Type;
    switch (iType) {
        case 0:
        case kNoAds:
        case kItemPack:
            SetData();
            SetRewordNum();
            break;
        case 1:
        case 2:
            SetData();
            if (TitleText && Data.Data) TitleText->setText(Data.Data->Title);
            SetRewordNum();
            break;
        case kGoldenTicket:
            break;
        // Entries such as "more" and restore show no product data, so they just get their tap
        // handler.
        default:
            SetAction();
            break;
    }
    if (CoinNode) run(RebuildCoinRow(engine::Ref<ShopItemCtrl>(this)), "ShopItemCtrl coin row");
    // Comes last because it may switch the button off for an expired offer; SetAction, which
    // switches it on, would undo that if it ran later.
    UpdateCountdown();
}

engine::Task<void> ShopItemCtrl::RebuildCoinRow(engine::Ref<ShopItemCtrl> self) {
    self->CoinNode->setActive(false);
    co_await Vastrel::AsyncHelp::Delay(0.001f);
    self->CoinNode->setActive(true);
}

// Fills the parts that depend on the product row and ends by binding the button. iType decides the
// large or small badge art and whether the icon comes from the row.
void ShopItemCtrl::SetData() {
    const IapShopElement* row = Data.Data;
    if (!row) return;
    if (iType == kItemPack && Icon) {
        Icon->sprite = "shopui/" + row->Pic;
        Icon->setNativeSize();
    }
    if (Type) {
        const bool big = iType == kItemPack;
        // The badge follows the tag: "HOT" on an item pack gives best_seller, on other types
        // best_seller_small. An empty tag hides the badge node, and an unknown tag clears the
        // sprite so a reused cell does not keep its former badge.
        if (row->Tag.empty()) {
            Type->node()->setActive(false);
        } else {
            Type->node()->setActive(true);
            if (row->Tag == "HOT")
                Type->sprite = big ? "shopui/best_seller" : "shopui/best_seller_small";
            else if (row->Tag == "BEST")
                Type->sprite = big ? "shopui/best_value" : "shopui/best_value_small";
            else
                Type->sprite.clear();
        }
    }
    if (Ads) {
        const bool removed = DataMng::Instance().PlayerData.IsRemoveAd();
        // Marks packs that also remove ads. It is left out for players who have already removed
        // them and on the no-ads product itself.
        Ads->setActive(!removed && iType != kNoAds && row->NoAd == 1);
    }
    if (MorePanel) {
        MorePanel->setActive(row->More != 0);
        // A More of 20 shows "20%"; 0 hides the panel.
        if (MoreTsText && row->More != 0) MoreTsText->setText(std::to_string(row->More) + "%");
    }
    if (PriceText) {
        const std::string local = IAPSDK::Instance().GetLocalPrice(row->Name);
        // The store's localized price wins; the table's ShowPrice stands in while the store gives
        // none.
        PriceText->setText(local.empty() ? row->ShowPrice : local);
    }
    if (OldReword) OldReword->setText(GameLogic::GetOldPrice(*row));
    SetItemIcons();
    SetAction();
}

// Needs a non-null Data.Data, which SetData has checked before calling this. The whole icon row is
// hidden when the product contains no tools.
void ShopItemCtrl::SetItemIcons() {
    if (!ItemParent || !HitItem) return;
    ItemParent->setActive(ShopItemIcons::Fill(ItemParent, HitItem, *Data.Data) > 0);
}

void ShopItemCtrl::SetRewordNum() {
    if (!RewordNum) return;
    engine::Node* coinRow = RewordNum->node()->parent();
    // Hides the row first, so a cell without coins to show, such as no-ads, does not keep the
    // amount of its former entry.
    if (coinRow) coinRow->setActive(false);
    const bool coins = iType == 0 || isOffer(iType) || iType == kItemPack;
    if (coins && Data.Data) {
        if (coinRow) coinRow->setActive(true);
        RewordNum->setText(std::to_string(Data.Data->CashNum));
    }
}

void ShopItemCtrl::SetAction() {
    if (!BuyThisItem) return;
    BuyThisItem->interactable = true;
    // The handler reads iType and Data at the tap, not when it is bound, so it acts on the entry
    // the cell holds at that moment.
    UIBind::Click(BuyThisItem, [this] {
        switch (iType) {
            case ShowShopList::MoreType: {
                // Must be set before the event goes out: the shop screens answer it by rebuilding
                // through GetShopList, which reads this field to choose the full list.
                shopLogic->NowShowListType = 1;
                Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(
                    TavoEventName::RefreshShopList);
                // The switch to the full list happens inside the same screen, so closing the short
                // list and opening the full one are both reported here.
                CloseSimpleShopUITrackEvent().Trigger();
                OpenShopUITrackEvent opened;
                opened.From = OpenShopUIFrom::SimpleShopUI;
                opened.Trigger();
                break;
            }
            case ShowShopList::RestoreType:
                UIUtil2::OnRestore();
                engine::Log::info("Restore");
                break;
            case kSubscription:
                engine::Log::info("进入订阅界面");
                break;
            default: {
                const std::string name = Data.Data ? Data.Data->Name : "";
                // The same tap is reported as a different event depending on whether the full or
                // the short list is showing.
                if (shopLogic->NowShowListType != 0) {
                    ClickShopItemTrackEvent e;
                    e.Name = name;
                    e.Trigger();
                } else {
                    ClickSimpleShopItemTrackEvent e;
                    e.Name = name;
                    e.Trigger();
                }
                OnBuyProduct().detach("ShopItemCtrl buy");
                break;
            }
        }
    });
}

engine::Task<void> ShopItemCtrl::OnBuyProduct() {
    return BuyFlow(engine::Ref<ShopItemCtrl>(this));
}

// Static and holding a Ref, because the cell can be destroyed while the store purchase runs;
// `self` is tested after the wait before it is used again.
engine::Task<void> ShopItemCtrl::BuyFlow(engine::Ref<ShopItemCtrl> self) {
    if (!self->Data.Data) co_return;
    // Taken before the wait, so the coins that fly are those of the product bought even if the
    // cell has since been given another entry.
    const IapShopElement* row = self->Data.Data;
    auto buying = LogicMng::Instance().ShopLogic.Buy(row->Name);
    const bool bought = co_await buying;
    if (!bought || !self) co_return;
    if (self->LastTime) self->LastTime->setText("00:00");
    if (isOffer(self->iType) && self->BuyThisItem) self->BuyThisItem->interactable = false;
    if (row->CashNum <= 0) co_return;
    // The coins start at cashFlyTrans, else at the icon; a cell with neither passes null.
    engine::Node* start = self->cashFlyTrans ? self->cashFlyTrans : self->Icon ? self->Icon->node() : nullptr;
    auto fly = UIHelp::FlyCash(row->CashNum, true, CashBarType::NoPlusButton, start, 8);
    co_await fly;
}

// Does nothing in cells without a LastTime label, so the expiry of an offer cannot switch off the
// buttons of ordinary products.
void ShopItemCtrl::UpdateCountdown() {
    if (!LastTime) return;
    const int64_t left = LogicMng::Instance().OfferLogic.getLeftTime();
    // A negative rest means the offer is over: the button goes off and the label keeps its last
    // text. Otherwise the value is cut to whole seconds, so 65999 is shown as 65 seconds.
    if (left < 0) {
        if (BuyThisItem) BuyThisItem->interactable = false;
        return;
    }
    LastTime->setText(Vastrel::DisplayUtil::GetSecondsToSting(static_cast<int>(left / 1000)));
}

}  // namespace Quorrel
