// The purchase funnel, interstitial, daily-reward and cloud-sync events of TAEventTracker.
#include <random>

#include "analytics/TAEventTracker.h"
#include "analytics/TAHelp.h"
#include "analytics/TrackNames.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "monetization/IAPSDK.h"

namespace Quorrel {

using Vastrel::Track::TrackEventCast;

namespace {

// The platform's generator: the seeded game generator must keep its sequence for the levels.
int DrawTrackId() {
    // Seeded once, on the first draw, and kept for the rest of the run.
    static std::mt19937 engine{std::random_device{}()};
    // Both bounds are included, so the id has exactly seven digits. Draws are independent, which
    // means an id can repeat.
    return std::uniform_int_distribution<int>(1000000, 9999999)(engine);
}

// Shared body of the open handlers below. The caller's field is passed by reference, so the
// properties of this opening land in the slot that belongs to that screen; an event that fails the
// cast leaves the slot as it was.
template <class Open>
void OpenScreen(TAEventTracker& tracker, TrackEvent& e, const char* label, const char* ui,
                std::optional<TAEventTracker::Properties>& field) {
    if (auto* open = TrackEventCast<Open>(e, label)) tracker.LogOpenUI(TrackName(open->From), ui, field);
}

}  // namespace

// Starts a funnel: a new payment_track_id is drawn for each opening, and the sent properties are
// stored in the screen's slot, replacing those of its last opening. The click, and a matching
// purchase after it, copy them, which is how the three events come to share one id.
void TAEventTracker::LogOpenUI(const std::string& from, const std::string& name,
                               std::optional<Properties>& dicParams) {
    Properties props = Properties::object();
    props["payment_track_id"] = DrawTrackId();
    props["ui"] = name;
    AddLevelContext(props);
    props["from"] = from;
    TAHelp::Track("payment_open", props);
    dicParams = props;
}

// Extends a copy of the opening's properties, so the slot stays unchanged and a second click in
// the same screen starts from the same set. Without an earlier opening the event carries the
// product name alone. The result is kept in buySuccParams for the purchase.
void TAEventTracker::LogClickItem(const std::optional<Properties>& dicParams, const std::string& name) {
    Properties props = dicParams ? *dicParams : Properties::object();
    props["product_name"] = name;
    TAHelp::Track("payment_click", props);
    buySuccParams = props;
}

void TAEventTracker::LogIapBuySucc(const std::string& name, const std::string& transactionId, float price) {
    auto& data = DataMng::Instance();
    // A first payment is one where the recorded total equals this price alone, so the total must
    // already include this purchase. With price 5 and total 5 it is true; with total 8 it is
    // false. The price test keeps a free product with a total of 0 from counting.
    const bool firstPay = price > 0 && data.StatData.Dollar == price;
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    Properties own = Properties::object();
    own["transaction_id"] = transactionId;
    own["product_name"] = name;
    own["price"] = price;
    own["is_first_pay"] = firstPay;
    bool otherSubscription = false;
    // A product without a shop row is still reported, just without its kind and the subscription
    // fields.
    if (row) {
        own["kind"] = row->Kind;
        if (row->Kind == "subscription") {
            const auto info = IAPSDK::Instance().GetSubscriptionInfo(name);
            own["original_transaction_id"] = data.IAPData.OriginalTransactionId;
            own["subscription_num"] = data.IAPData.SubscriptionNum;
            // Missing subscription info gives false for both flags, as does any result other than
            // True.
            own["is_free_trial"] = info && info->isFreeTrial() == sdk::Result::True;
            own["is_introductory"] = info && info->isIntroductoryPricePeriod() == sdk::Result::True;
            // A transaction id that differs from the stored original one marks a later transaction
            // of the subscription, which must not be credited to the last click.
            otherSubscription = transactionId != data.IAPData.OriginalTransactionId;
        }
    }
    Properties props;
    // Without any stored click the purchase has no opening to inherit from, so the level context
    // is added as it stands now.
    if (!buySuccParams) {
        props = own;
        AddLevelContext(props);
    } else if (buySuccParams->value("product_name", "") == name && !otherSubscription) {
        // The click belongs to this product, so its ui, from, track id and level context are taken
        // over. The level context is therefore that of the moment the screen was opened, not of
        // the payment.
        props = *buySuccParams;
        for (const auto& [key, value] : own.items()) props[key] = value;
    } else {
        // The stored click is for another product, or this is a later subscription transaction:
        // the purchase goes out without screen or level data.
        props = own;
    }
    TAHelp::Track("payment_succ", props);
}

void TAEventTracker::OnInterstitialAd(TrackEvent& e) {
    auto* ad = TrackEventCast<InterstitialAdTrackEvent>(e, "OnInterstitialAd");
    // The event also arrives for ads that were not shown; these are not counted.
    if (!ad || !ad->IsShow) return;
    Properties props = Properties::object();
    AddLevelContext(props);
    props["ad_interstitial_from"] = TrackName(ad->From);
    TAHelp::Track("ad_interstitial", props);
}

void TAEventTracker::OnOpenShopUI(TrackEvent& e) {
    OpenScreen<OpenShopUITrackEvent>(*this, e, "OnOpenShopUI", "ShopUI", shopParams);
}
void TAEventTracker::OnOpenSimpleShopUI(TrackEvent& e) {
    OpenScreen<OpenSimpleShopUITrackEvent>(*this, e, "OnOpenSimpleShopUI", "SimpleShopUI", simpleShopParams);
}
void TAEventTracker::OnOpenLimitedSaleUI(TrackEvent& e) {
    OpenScreen<OpenLimitedSaleUITrackEvent>(*this, e, "OnOpenLimitedSaleUI", "LimitedSaleUI",
                                            limitedSaleParams);
}
void TAEventTracker::OnOpenRemoveAdUI(TrackEvent& e) {
    OpenScreen<OpenRemoveAdUITrackEvent>(*this, e, "OnOpenRemoveAdUI", "RemoveAdUI", removeAdParams);
}
void TAEventTracker::OnOpenPiggyBankUI(TrackEvent& e) {
    OpenScreen<OpenPiggyBankUITrackEvent>(*this, e, "OnOpenPiggyBankUI", "PiggyBankUI", piggyBankParams);
}

// The click events of all five screens share one type, so the subscription decides which handler
// runs, and the handler picks the slot of its own screen.
void TAEventTracker::OnClickShopItem(TrackEvent& e) {
    if (auto* c = TrackEventCast<ProductClickTrackEvent>(e, "OnClickShopItem"))
        LogClickItem(shopParams, c->Name.value_or(""));
}
void TAEventTracker::OnClickSimpleShopItem(TrackEvent& e) {
    if (auto* c = TrackEventCast<ProductClickTrackEvent>(e, "OnClickSimpleShopItem"))
        LogClickItem(simpleShopParams, c->Name.value_or(""));
}
void TAEventTracker::OnClickLimitedSaleItem(TrackEvent& e) {
    if (auto* c = TrackEventCast<ProductClickTrackEvent>(e, "OnClickLimitedSaleItem"))
        LogClickItem(limitedSaleParams, c->Name.value_or(""));
}
void TAEventTracker::OnClickRemoveAdItem(TrackEvent& e) {
    if (auto* c = TrackEventCast<ProductClickTrackEvent>(e, "OnClickRemoveAdItem"))
        LogClickItem(removeAdParams, c->Name.value_or(""));
}
void TAEventTracker::OnClickPiggyBankItem(TrackEvent& e) {
    if (auto* c = TrackEventCast<ProductClickTrackEvent>(e, "OnClickPiggyBankItem"))
        LogClickItem(piggyBankParams, c->Name.value_or(""));
}

void TAEventTracker::OnDailyRewardOpen(TrackEvent& e) {
    auto* open = TrackEventCast<DailyRewardOpenTrackEvent>(e, "OnDailyRewardOpen");
    if (!open) return;
    Properties props = Properties::object();
    props["daily_reward_track_id"] = DrawTrackId();
    props["level_id"] = TrackHelper::GetPlayerLevel();
    props["is_have_rv_double_button"] = open->IsHaveRVDoubleButton;
    props["daily_bonus_id"] = open->DailyBonusId;
    TAHelp::Track("daily_reward_open", props);
    // Kept so that the rewarded-video click can repeat the same properties, including
    // daily_reward_track_id.
    dailyRewardParams = props;
}

void TAEventTracker::OnDailyRewardRVClick(TrackEvent& e) {
    // The cast serves as a type check alone, since no field of the event is read. A click with no
    // stored opening sends an empty set.
    if (!TrackEventCast<DailyRewardRVClickTrackEvent>(e, "OnDailyRewardRVClick")) return;
    TAHelp::Track("daily_reward_rv_click", dailyRewardParams ? *dailyRewardParams : Properties::object());
}

void TAEventTracker::OnSyncSave(TrackEvent& e) {
    if (auto* s = TrackEventCast<CloudSyncTrackEvent>(e, "OnSyncSave"))
        TAHelp::Track("sync_save",
                      {{"is_succ", s->IsSucc}, {"sync_account_type", TrackName(s->SyncAccountType)}});
}

void TAEventTracker::OnSyncLoad(TrackEvent& e) {
    if (auto* s = TrackEventCast<CloudSyncTrackEvent>(e, "OnSyncLoad"))
        TAHelp::Track("sync_load",
                      {{"is_succ", s->IsSucc}, {"sync_account_type", TrackName(s->SyncAccountType)}});
}

}  // namespace Quorrel
