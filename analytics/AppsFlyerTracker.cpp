/*
 * Connects the game's event bus to the attribution SDK in both directions. Outward, Init starts
 * the SDK and subscribes handlers that turn app opens, purchases, won levels and rewarded ads into
 * SDK events, some of them sent only at fixed milestones. Inward, the SDK calls
 * AppsFlyerObjectScript, which passes install data to didReceiveConversionData, and that raises a
 * bus event. The handlers keep no state of their own: level, player id and ad count are read from
 * the game's data when an event arrives.
 */
#include "analytics/AppsFlyerTracker.h"

#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "analytics/AppsFlyerObjectScript.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "sdk/analytics/Attribution.h"

namespace Quorrel {

using Vastrel::AppConfig;
using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

sdk::IAttribution& Sdk() {
    return sdk::IAttribution::current();
}

// Names the extra event for a level, or gives empty text when there is none. Levels 1 and 2 give
// none, 4 to 20 each give one (7 gives af_level7_complete), and after that only 50, 100 and 200
// do.
std::string LevelMilestone(int level) {
    if (level < 3) return "";
    // Must stay ahead of the range test, which also matches 3 and would name it
    // af_level3_complete.
    if (level == 3) return "af_tutorial_complete";
    if (level <= 20 || level == 50 || level == 100 || level == 200)
        return "af_level" + std::to_string(level) + "_complete";
    return "";
}

// Matches exactly, so a milestone is reported by the one reward that brings the count to it: 20 is
// reported, 21 is not, and a count that jumped from 19 to 21 would miss it.
bool IsRewardedVideoMilestone(int count) {
    for (int milestone : {10, 20, 50, 100, 200, 500, 1000})
        if (count == milestone) return true;
    return false;
}

// The SDK's answer may lack any of the three, or hold them as other types.
std::string Member(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return "";
    // A string is returned bare, since dump would put it in quotes; other types are shown as JSON,
    // so a boolean reads as true or false.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void AppsFlyerTracker::Init() {
    // The SDK is started before any handler is subscribed, because the handlers send to it without
    // checking its state.
    InitAppsFlyer();
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    auto add = [&](std::string_view type, TrackListener listener) {
        bus.AddEventListener(type, listener, low);
    };
    add(TrackEventType::AppOpen, TrackListener::bind<&AppsFlyerTracker::LogAppOpen>(this));
    add(TrackEventType::EnterForeground, TrackListener::bind<&AppsFlyerTracker::LogAppOpen>(this));
    add(TrackEventType::IAPBuySucc, TrackListener::bind<&AppsFlyerTracker::OnIAPBuySucc>(this));
    add(TrackEventType::LevelSucc, TrackListener::bind<&AppsFlyerTracker::OnLevelFinish>(this));
    add(TrackEventType::RewardedAd, TrackListener::bind<&AppsFlyerTracker::OnRewardedAd>(this));
    add(TrackEventType::RewardedAdReward, TrackListener::bind<&AppsFlyerTracker::OnRewardedAdReward>(this));
}

void AppsFlyerTracker::InitAppsFlyer() {
    engine::Node* node = engine::Node::create(AppsFlyerObjectScript::RootName);
    auto* receiver = node->add<AppsFlyerObjectScript>();
    // The cast back from the component base is sound because the node was just asked to add
    // exactly this type.
    auto shared = std::static_pointer_cast<AppsFlyerObjectScript>(receiver->shared_from_this());
    Sdk().setIsDebug(AppConfig::debugMode);
    // The SDK gets only a weak pointer, so it does not keep the receiver alive; the node has to.
    // The debug switch is set before this call and the start comes last, once key, app id and
    // receiver are in place.
    Sdk().initSDK(engine::Settings::getString(DevKeySetting), AppConfig::PackageName::AppleAppId(),
                  std::weak_ptr<sdk::IAttributionCallbacks>(shared));
    Sdk().startSDK();
}

void AppsFlyerTracker::LogAppOpen(TrackEvent&) {
    // The id is set before the event so that af_login is sent under the current player. This runs
    // on return to the foreground too, so a changed id is picked up there.
    Sdk().setCustomerUserId(DataMng::Instance().PlayerData.Id());
    Sdk().sendEvent("af_login", {});
}

void AppsFlyerTracker::OnIAPBuySucc(TrackEvent& e) {
    if (auto* buy = TrackEventCast<IAPBuySuccTrackEvent>(e, "onIAPBuySucc"))
        LogIAPBuySucc(buy->Name.value_or(""));
}

// A price of 10 gives about 6.3 on Amazon and 8.5 elsewhere.
float AppsFlyerTracker::NetRevenue(float price) {
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) {
        // Rounded to single precision between the two factors; folding them into one 0.63 could
        // change the last digits that DecimalText writes.
        const float afterStore = price * 0.7f;
        return afterStore * 0.9f;
    }
    return price * 0.85f;
}

std::string AppsFlyerTracker::DecimalText(float value) {
    char text[32];
    // The buffer holds the shortest form of any float. to_chars writes no terminating zero, so the
    // string is built from the end pointer. 8.5 becomes 8.5, where std::to_string would give
    // 8.500000.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void AppsFlyerTracker::LogIAPBuySucc(const std::string& name) {
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    // Without a shop row there is no price or name to report, so neither event is sent.
    if (!row) return;
    Sdk().sendEvent("af_purchase", {{"af_currency", "USD"},
                                    {"af_revenue", DecimalText(NetRevenue(row->Price))},
                                    {"af_content_id", row->Name},
                                    {"af_quantity", "1"}});
    const std::string eventName = "iap_" + row->Name;
    // The second event is named after the shop row and carries no values, so the revenue is
    // reported once, by af_purchase.
    Sdk().sendEvent(eventName, {});
    engine::Log::info("AppsFlyerTracker LogIAPBuySucc eventName:" + eventName);
}

void AppsFlyerTracker::OnLevelFinish(TrackEvent&) {
    // Only a first pass through the regular levels counts; replays and other puzzle types would
    // repeat or distort the level events.
    if (TrackHelper::GetRunningPuzzleType() != PuzzleType::Regular || TrackHelper::IsRegularReplay()) return;
    const int level = TrackHelper::GetPlayerLevel();
    const sdk::IAttribution::Values values = {{"level_id", std::to_string(level)}};
    Sdk().sendEvent("af_level_complete", values);
    // Built for the log line alone; the SDK gets the values directly. Level 7 is logged as
    // {"level_id":"7"}.
    nlohmann::ordered_json logged = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) logged[key] = value;
    engine::Log::info("AppsFlyerTracker af_level_complete:" + logged.dump());
    const std::string milestone = LevelMilestone(level);
    // Level 50 sends af_level_complete and then af_level50_complete; level 21 stops here after the
    // first.
    if (milestone.empty()) return;
    Sdk().sendEvent(milestone, {});
    engine::Log::info("AppsFlyerTracker OnLevelFinish eventName:" + milestone);
}

void AppsFlyerTracker::OnRewardedAd(TrackEvent& e) {
    if (TrackEventCast<RewardedAdTrackEvent>(e, "OnRewardedAd")) Sdk().sendEvent("af_ad_btn_click", {});
}

void AppsFlyerTracker::OnRewardedAdReward(TrackEvent& e) {
    if (!TrackEventCast<RewardedAdRewardTrackEvent>(e, "onRewardedAdReward")) return;
    // The count is read here, not raised, so it must already include this reward when the handler
    // runs; otherwise each milestone would go out one reward late.
    const int count = DataMng::Instance().StatData.FinishRewardedAdNum;
    if (!IsRewardedVideoMilestone(count)) return;
    const std::string eventName = "af_finish_rv_" + std::to_string(count);
    Sdk().sendEvent(eventName, {});
    engine::Log::info("AppsFlyerTracker OnRewardedAdReward eventName:" + eventName);
}

void AppsFlyerTracker::didReceiveConversionData(const std::string& conversionData) {
    engine::Log::info("AppsFlyerTracker didReceiveConversionData got conversion data = " + conversionData);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so the one check below covers both bad syntax and arrays or plain values.
    const auto data = nlohmann::json::parse(conversionData, nullptr, false);
    if (!data.is_object()) {
        // Caught here: the callback runs inside the SDK's delivery, and attribution that cannot
        // be read is better lost than taking the frame with it.
        engine::Log::error("AppsFlyerTracker didReceiveConversionData: not a JSON object");
        return;
    }
    engine::Log::info("AppsFlyerTracker didReceiveConversionData af_status:" + Member(data, "af_status") +
                      " media_source:" + Member(data, "media_source") +
                      " campaign:" + Member(data, "campaign"));
    ConversionDataTrackEvent e;
    // Listeners get the original text, not the parsed object; parsing here serves as the gate and
    // for the log line.
    e.Data = conversionData;
    e.TrackConversionPlatform = TrackConversionPlatform::AF;
    e.Trigger();
}

}  // namespace Quorrel
