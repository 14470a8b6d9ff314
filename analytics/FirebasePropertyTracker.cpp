/*
 * Mirrors saved counters and flags into analytics user properties. Init subscribes one handler per
 * bus event; a handler sends the property its event affects, and OnPlayerInit sends a whole batch
 * from the loaded data. Counters are read from the shared statistics record, so they must be
 * updated before these handlers run, while the flag handlers take the new value from the event
 * itself. The writes go through FirebaseSDK's wrapper, which waits for the service to start and
 * turns each value into text.
 */
#include "analytics/FirebasePropertyTracker.h"

#include "analytics/FirebaseSDK.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

FirebaseSDKAnalytics& Analytics() {
    return FirebaseSDK::Instance().Analytics;
}

// Returned by reference, so a handler sees the counter as it stands when its event arrives; a copy
// taken in Init would go stale.
const StatData& Stat() {
    return DataMng::Instance().StatData;
}

}  // namespace

void FirebasePropertyTracker::Init() {
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    // Low priority matters for the counter handlers: on the third hint, HintNum must already be 3
    // when OnHint reads it, or the property would lag by one.
    auto add = [&](std::string_view type, TrackListener listener) {
        bus.AddEventListener(type, listener, low);
    };
    add(TrackEventType::IAPBuySucc, TrackListener::bind<&FirebasePropertyTracker::OnIAPBuySucc>(this));
    add(TrackEventType::InterstitialAd,
        TrackListener::bind<&FirebasePropertyTracker::OnInterstitialAd>(this));
    add(TrackEventType::RewardedAdReward,
        TrackListener::bind<&FirebasePropertyTracker::OnRewardedAdReward>(this));
    add(TrackEventType::Shuffle, TrackListener::bind<&FirebasePropertyTracker::OnShuffle>(this));
    add(TrackEventType::Hint, TrackListener::bind<&FirebasePropertyTracker::OnHint>(this));
    add(TrackEventType::Grid, TrackListener::bind<&FirebasePropertyTracker::OnGrid>(this));
    add(TrackEventType::SetBought, TrackListener::bind<&FirebasePropertyTracker::OnSetBought>(this));
    add(TrackEventType::SetRemoveAd, TrackListener::bind<&FirebasePropertyTracker::OnSetRemoveAd>(this));
    add(TrackEventType::SetRated, TrackListener::bind<&FirebasePropertyTracker::OnSetRated>(this));
    add(TrackEventType::SetNotification,
        TrackListener::bind<&FirebasePropertyTracker::OnSetNotification>(this));
    add(TrackEventType::LevelUp, TrackListener::bind<&FirebasePropertyTracker::OnLevelUp>(this));
    add(TrackEventType::PlayerInit, TrackListener::bind<&FirebasePropertyTracker::OnPlayerInit>(this));
}

void FirebasePropertyTracker::OnIAPBuySucc(TrackEvent&) {
    // Sends the figure from the statistics record, not an amount from the event. FirebaseSDK sets
    // the same property to 0 on the first open.
    Analytics().SetUserProperty("Dollar", Stat().Dollar);
}

void FirebasePropertyTracker::OnInterstitialAd(TrackEvent& e) {
    auto* ad = TrackEventCast<InterstitialAdTrackEvent>(e, "OnInterstitialAd");
    // The event can also arrive for an ad that was not shown; the property is then left as it is.
    if (ad && ad->IsShow) Analytics().SetUserProperty("ShowInterstitialAdNum", Stat().ShowInterstitialAdNum);
}

void FirebasePropertyTracker::OnRewardedAdReward(TrackEvent&) {
    // The event's content is not needed, so there is no cast; the same goes for the other handlers
    // that only read a counter.
    Analytics().SetUserProperty("FinishRewardedAdNum", Stat().FinishRewardedAdNum);
}

void FirebasePropertyTracker::OnShuffle(TrackEvent&) {
    Analytics().SetUserProperty("ShuffleNum", Stat().ShuffleNum);
}

void FirebasePropertyTracker::OnHint(TrackEvent&) {
    Analytics().SetUserProperty("HintNum", Stat().HintNum);
}

void FirebasePropertyTracker::OnGrid(TrackEvent&) {
    Analytics().SetUserProperty("GridNum", Stat().GridNum);
}

void FirebasePropertyTracker::OnSetBought(TrackEvent& e) {
    // The flag comes from the event, so the result does not depend on whether PlayerData has been
    // updated yet. It is sent as the text True or False.
    if (auto* x = TrackEventCast<SetBoughtTrackEvent>(e, "OnSetBought"))
        Analytics().SetUserProperty("IsBought", x->IsBought);
}

void FirebasePropertyTracker::OnSetRemoveAd(TrackEvent& e) {
    if (auto* x = TrackEventCast<SetRemoveAdTrackEvent>(e, "OnSetRemoveAd"))
        Analytics().SetUserProperty("IsRemoveAd", x->IsRemoveAd);
}

void FirebasePropertyTracker::OnSetRated(TrackEvent& e) {
    if (auto* x = TrackEventCast<SetRatedTrackEvent>(e, "OnSetRated"))
        Analytics().SetUserProperty("IsRated", x->IsRated);
}

void FirebasePropertyTracker::OnSetNotification(TrackEvent& e) {
    if (auto* x = TrackEventCast<SetNotificationTrackEvent>(e, "OnSetNotification"))
        Analytics().SetUserProperty("IsNotification", x->IsNotification);
}

void FirebasePropertyTracker::OnLevelUp(TrackEvent&) {
    // The new level is read from the player data, the same source OnPlayerInit uses, so both write
    // the property alike.
    Analytics().SetUserProperty("Level", DataMng::Instance().PlayerData.Level);
}

void FirebasePropertyTracker::OnPlayerInit(TrackEvent& e) {
    // The cast is only a type check here; the values below come from the loaded data.
    if (!TrackEventCast<PlayerInitTrackEvent>(e, "OnPlayerInit")) return;
    auto& data = DataMng::Instance();
    auto& analytics = Analytics();
    const StatData& stat = data.StatData;
    // The other handlers write only when something happens, so values restored from a save are
    // sent here without waiting for the next change.
    analytics.SetUserProperty("Level", data.PlayerData.Level);
    analytics.SetUserProperty("IsBought", data.PlayerData.IsBought());
    analytics.SetUserProperty("IsRemoveAd", data.PlayerData.IsRemoveAd());
    analytics.SetUserProperty("IsRated", data.PlayerData.IsRated());
    analytics.SetUserProperty("IsNotification", data.SettingData.Notification());
    analytics.SetUserProperty("Dollar", stat.Dollar);
    analytics.SetUserProperty("ShowInterstitialAdNum", stat.ShowInterstitialAdNum);
    analytics.SetUserProperty("FinishRewardedAdNum", stat.FinishRewardedAdNum);
    // The two replay counters have no handler in this class, so their properties are refreshed
    // only at player init.
    analytics.SetUserProperty("LevelReplayStartNum", stat.LevelReplayStartNum);
    analytics.SetUserProperty("LevelReplayFinishNum", stat.LevelReplayFinishNum);
    analytics.SetUserProperty("HintNum", stat.HintNum);
    analytics.SetUserProperty("GridNum", stat.GridNum);
}

}  // namespace Quorrel
