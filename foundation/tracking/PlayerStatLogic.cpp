/*
 * Keeps the player's running totals in StatData and the attribution data in OtherData, driven by
 * events from the analytics bus. Init registers the listeners: events that just add one to a
 * counter go through ListenCount, while purchases, interstitials and conversion data have handlers
 * of their own. Each handler checks the event's type first, then changes the shared data and saves
 * it before returning, so no total waits for a level to end.
 */
#include "foundation/tracking/PlayerStatLogic.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;
using Vastrel::Data::NullableString;
using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

// A member read as text: a missing or null member gives null, a text itself, anything else its JSON.
NullableString textMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // dump would put quotes around a text, so a text is taken directly; the number 12 becomes
    // "12".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// to_chars writes the shortest digits that read back as the same float, such as 0.1, whatever the
// locale. It adds no terminating zero, hence the string built from both ends.
std::string floatText(float f) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    return std::string(buffer, end);
}

}  // namespace

// The listener adds one to the given StatData member and saves. The lambda keeps the label as a
// bare pointer, so the text must outlive the listener; Init passes string literals. T has to match
// the class of the events sent under this type, since an event that fails the cast is not counted.
template <class T>
void PlayerStatLogic::ListenCount(std::string_view type, const char* label, int StatData::*counter) {
    TrackEventMng::Instance().AddEventListener(type,
                                               TrackListener::keyed(this, label,
                                                                    [label, counter](TrackEvent& e) {
                                                                        if (!TrackEventCast<T>(e, label))
                                                                            return;
                                                                        auto& stat =
                                                                            DataMng::Instance().StatData;
                                                                        stat.*counter += 1;
                                                                        stat.Save();
                                                                    }),
                                               TrackEventMng::Priority::High);
}

void PlayerStatLogic::Init() {
    auto& bus = TrackEventMng::Instance();
    const auto high = TrackEventMng::Priority::High;
    bus.AddEventListener(TrackEventType::ConversionData,
                         TrackListener::bind<&PlayerStatLogic::OnConversionData>(this), high);
    bus.AddEventListener(TrackEventType::IAPBuySucc,
                         TrackListener::bind<&PlayerStatLogic::onIAPBuySucc>(this), high);
    bus.AddEventListener(TrackEventType::InterstitialAd,
                         TrackListener::bind<&PlayerStatLogic::OnInterstitialAd>(this), high);
    ListenCount<RewardedAdRewardTrackEvent>(TrackEventType::RewardedAdReward, "onRewardedAdReward",
                                            &StatData::FinishRewardedAdNum);
    ListenCount<LevelFailTimeoutTrackEvent>(TrackEventType::LevelFailTimeout, "OnLevelFailTimeout",
                                            &StatData::TimeoutFailNum);
    ListenCount<LevelFailOutOfCellTrackEvent>(TrackEventType::LevelFailOutOfCell, "OnLevelFailOutOfCell",
                                              &StatData::OutOfCellFailNum);
    // Shuffle, hint, grid and continue events are also heard by LevelStatLogic, which counts them
    // per attempt; here they add up across levels.
    ListenCount<ShuffleTrackEvent>(TrackEventType::Shuffle, "OnShuffle", &StatData::ShuffleNum);
    ListenCount<HintTrackEvent>(TrackEventType::Hint, "OnHint", &StatData::HintNum);
    ListenCount<GridTrackEvent>(TrackEventType::Grid, "OnGrid", &StatData::GridNum);
    ListenCount<OutOfCellContinueTrackEvent>(TrackEventType::OutOfCellContinue, "OnOutOfCellContinue",
                                             &StatData::OutOfCellContinueNum);
    ListenCount<TimeoutContinueTrackEvent>(TrackEventType::TimeoutContinue, "OnTimeoutContinue",
                                           &StatData::TimeoutContinueNum);
    ListenCount<RefillEnergyTrackEvent>(TrackEventType::RefillEnergy, "OnRefillEnergy",
                                        &StatData::RefillEnergyNum);
}

void PlayerStatLogic::OnInterstitialAd(TrackEvent& e) {
    const auto* ad = TrackEventCast<InterstitialAdTrackEvent>(e, "OnInterstitialAd");
    if (!ad || !ad->IsShow) return;
    auto& stat = DataMng::Instance().StatData;
    stat.ShowInterstitialAdNum += 1;
    stat.Save();
}

void PlayerStatLogic::onIAPBuySucc(TrackEvent& e) {
    const auto* buy = TrackEventCast<IAPBuySuccTrackEvent>(e, "onIAPBuySucc");
    if (!buy) return;
    auto& stat = DataMng::Instance().StatData;
    // A purchase at price 0 adds to neither the sum nor the number of payments; one of 4.99 adds
    // 4.99 and 1.
    if (buy->Price > 0) {
        stat.Dollar += buy->Price;
        stat.PayNum += 1;
    }
    const Vastrel::DateTime now = Vastrel::DateTimeUtil::Now();
    const std::string name = buy->Name.value_or("");
    // The raiser raises only for products with a row; without one this step changes nothing.
    if (const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name)) {
        if (row->Kind == "consumable") {
            // The highest single purchase goes by the shop row's price, not the event's, and only
            // for consumables: after 9.99, a purchase of 4.99 leaves it at 9.99.
            if (stat.SingleHighestDollar < row->Price) stat.SingleHighestDollar = row->Price;
            stat.LastBoughtTime = now;
        } else if (row->Kind == "subscription") {
            // Without subscription info both flags keep their earlier values.
            if (const auto info = IAPSDK::Instance().GetSubscriptionInfo(name)) {
                stat.IsSubscription = true;
                // Only a definite True marks a free trial; any other answer counts as paid.
                stat.IsSubscriptionPay = info->isFreeTrial() != sdk::Result::True;
            }
        }
    }
    // MinValue stands for never paid, so the first purchase with a price sets the time and later
    // ones leave it.
    if (buy->Price > 0 && stat.FirstPayTime == Vastrel::DateTime::MinValue()) stat.FirstPayTime = now;
    stat.Save();
}

void PlayerStatLogic::OnConversionData(TrackEvent& e) {
    const auto* conversion = TrackEventCast<ConversionDataTrackEvent>(e, "OnConversionData");
    if (!conversion) return;
    // The attribution SDK sends an object whose cost is a number or absent; anything else is
    // logged and stored nowhere.
    const Json data = Json::parse(conversion->Data.value_or(""), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // ends here too.
    if (!data.is_object()) {
        engine::Log::error("OnConversionData Error Data: not a JSON object");
        return;
    }
    // An absent or null cost stays 0 and is stored as such. The cost is checked before OtherData
    // is touched, so a bad one leaves the stored fields as they were.
    float cost = 0;
    if (const auto it = data.find("cost_cents_USD"); it != data.end() && !it->is_null()) {
        if (!it->is_number()) {
            engine::Log::error("OnConversionData Error Data: cost_cents_USD is not a number");
            return;
        }
        cost = it->get<float>();
    }
    const NullableString status = textMember(data, "af_status");
    const NullableString campaign = textMember(data, "campaign");
    engine::Log::info("OnConversionData-->: " + floatText(cost));
    auto& other = DataMng::Instance().OtherData;
    other.Campaign = campaign;
    // A missing status is null and so differs from the text, which makes it count as organic. Each
    // accepted event replaces all three fields, and a missing campaign clears the stored one.
    other.IsOrganic = status != "Non-organic";
    other.CostCentsUSD = cost;
    other.Save();
}

}  // namespace Quorrel
