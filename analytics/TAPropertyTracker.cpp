/*
 * Keeps the player's user properties at the product-analytics service up to date. Init loads the
 * local record and subscribes the handlers; the first run and each app start identify the player
 * and then send the whole profile, while a purchase sends just the pay summary. Conversion data
 * take a slower path: the handler marks them as handled, and a coroutine waits until isSetTAId is
 * true before it parses and sends them. Maps leave through TAHelp, which drops nulls and never-set
 * dates, so the builders here may put both in freely.
 */
#include "analytics/TAPropertyTracker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "analytics/TAHelp.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/ProductAnalytics.h"

namespace Quorrel {

using Vastrel::AppConfig;
using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

using Json = Vastrel::Data::Json;

// Must stay the same text form that TAHelp::Filter compares with; in another format, a never-set
// date such as the first payment of a player who never paid would be sent as a real one.
Json Date(const Vastrel::DateTime& time) {
    return Json(time.ToRoundTripString());
}

std::string Channel() {
    return Vastrel::Util::IapProviderName(Vastrel::Util::GetIapProvider());
}

std::string PlatformName() {
    return engine::currentPlatform().device().platform;
}

/// The statistics' pay summary, in the order both the profile and a purchase send it.
void AddPaySummary(Json& props) {
    const StatData& stat = DataMng::Instance().StatData;
    props["first_pay_time"] = Date(stat.FirstPayTime);
    props["total_pay_amount"] = stat.Dollar;
    props["last_buy_time"] = Date(stat.LastBoughtTime);
    props["total_pay_num"] = stat.PayNum;
    props["single_highest_buy"] = stat.SingleHighestDollar;
}

/// Strings as they are, other values as their JSON text.
Json Text(const Json& value) {
    if (value.is_string()) return value;
    return value.dump();
}

// Accepts a number or a string that is a number from its first to its last character: 12.5 and
// "12.5" both give 12.5, while "12.5 USD" throws because parsing stops before the end. A JSON
// number beyond the float range, such as 1e39, also throws, since casting it would be undefined.
float Float(const std::string& key, const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::abs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        float out = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size()) return out;
    }
    throw ConversionDataError("\"" + key + "\" is no number");
}

// Takes a JSON boolean or its word in any letter case, so true and "TRUE" both give true; 1, "1"
// and "yes" throw.
bool Bool(const std::string& key, const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (text == "true") return true;
        if (text == "false") return false;
    }
    throw ConversionDataError("\"" + key + "\" is no boolean");
}

/// The entry of `key`, or null when it is absent or null.
const Json* Entry(const Json& object, const std::string& key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

void TAPropertyTracker::Init() {
    // When switched off, nothing is loaded or subscribed, so no handler runs through the bus and
    // isSetTAId is not set by one.
    if (!AppConfig::TAIsLog) return;
    DataMng::Load(localData);
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    bus.AddEventListener(TrackEventType::PlayerInit,
                         TrackListener::bind<&TAPropertyTracker::OnPlayerInit>(this), low);
    bus.AddEventListener(TrackEventType::ConversionData,
                         TrackListener::bind<&TAPropertyTracker::OnConversionData>(this), low);
    bus.AddEventListener(TrackEventType::AppOpen, TrackListener::bind<&TAPropertyTracker::OnAppOpen>(this),
                         low);
    bus.AddEventListener(TrackEventType::IAPBuySucc,
                         TrackListener::bind<&TAPropertyTracker::OnIAPBuySucc>(this), low);
}

// Besides identifying the player, this sets the flag that LogConversionData waits for, so it has
// to come after the identify call. The handlers that send a profile call it first, so that the
// properties go to the identified player.
void TAPropertyTracker::SetTAId() {
    auto& service = sdk::IProductAnalytics::current();
    const std::string id = DataMng::Instance().PlayerData.Id();
    engine::Log::info("TATracker distinctId:" + service.distinctId() + " PlayerData.Id:" + id);
    service.identify(id);
    isSetTAId = true;
}

TAPropertyTracker::Properties TAPropertyTracker::GetPlayerInitProperties() {
    auto& data = DataMng::Instance();
    PlayerData& player = data.PlayerData;
    const StatData& stat = data.StatData;
    Properties props = Properties::object();
    props["user_id"] = player.UserId();
    props["first_game_start_time"] = Date(player.FirstAccessTime);
    AddPaySummary(props);
    props["is_remove_ad"] = player.IsRemoveAd();
    props["is_rated"] = player.IsRated();
    props["is_notification"] = data.SettingData.Notification();
    props["total_interstitial_ad_num"] = stat.ShowInterstitialAdNum;
    props["total_rewarded_ad_num"] = stat.FinishRewardedAdNum;
    props["total_shuffle_num"] = stat.ShuffleNum;
    props["total_hint_num"] = stat.HintNum;
    props["total_grid_num"] = stat.GridNum;
    props["total_out_of_cell_fail_num"] = stat.OutOfCellFailNum;
    props["total_timeout_fail_num"] = stat.TimeoutFailNum;
    props["total_out_of_cell_continue_num"] = stat.OutOfCellContinueNum;
    props["total_timeout_continue_num"] = stat.TimeoutContinueNum;
    props["total_refill_energy_num"] = stat.RefillEnergyNum;
    props["level_id"] = player.Level;
    props["cash"] = player.Cash;
    props["shuffle_num"] = player.getItemNum(ItemType::Shuffle);
    props["hint_num"] = player.getItemNum(ItemType::Hint);
    props["grid_num"] = player.getItemNum(ItemType::Grid);
    // The lookup that TrackMng starts is not awaited, so the code can still be unknown here. It
    // then enters the map as null and is dropped before sending; a later start sends it once the
    // record has it.
    const auto& country = TAHelp::Data().CountryCode;
    props["country_code"] = country ? Json(*country) : Json();
    props["channel"] = Channel();
    props["platform"] = PlatformName();
    props["is_debug"] = AppConfig::debugMode;
    props["app"] = "Quorrel";
    props["is_advertiser_id"] = sdk::MediationSdk::current().advertiserId();
    return props;
}

TAPropertyTracker::Properties TAPropertyTracker::GetConversionProperties(const std::string& data) {
    // The JSON reader ends its input at a NUL byte; the text carried is the text it read, for
    // the bytes after it may be no UTF-8 and could not be sent.
    const std::string read = data.substr(0, data.find('\0'));
    // With exceptions turned off, malformed text gives a discarded value, which is no object
    // either; bad syntax and a valid array or number therefore end in the same
    // ConversionDataError.
    const Json conversion = Json::parse(read, nullptr, /*allow_exceptions=*/false);
    if (!conversion.is_object()) throw ConversionDataError("the conversion data are no JSON object");
    const Json* status = Entry(conversion, "af_status");
    Properties props = Properties::object();
    props["channel"] = Channel();
    props["platform"] = PlatformName();
    props["af_conversion_data"] = read;
    // Anything but the exact text "Non-organic" counts as organic, including a missing or null
    // status and a different letter case such as "non-organic".
    props["af_is_organic"] = !(status && Text(*status) == "Non-organic");
    const Json* source = Entry(conversion, "media_source");
    // A missing source or campaign is put in as null and falls out in the filter. A number is
    // turned into its text, so the property has one type: 42 becomes "42".
    props["af_media_source"] = source ? Text(*source) : Json();
    const Json* campaign = Entry(conversion, "campaign");
    props["af_campaign"] = campaign ? Text(*campaign) : Json();
    // The three typed entries are added only when present and not null. One that is present but
    // unreadable throws, and then none of the attribution properties are sent.
    if (const Json* cost = Entry(conversion, "cost_cents_USD"))
        props["af_cost_cents_USD"] = Float("cost_cents_USD", *cost);
    if (const Json* first = Entry(conversion, "is_first_launch"))
        props["af_is_first_launch"] = Bool("is_first_launch", *first);
    if (const Json* fb = Entry(conversion, "is_fb")) props["af_is_fb"] = Bool("is_fb", *fb);
    props["is_debug"] = AppConfig::debugMode;
    return props;
}

void TAPropertyTracker::OnPlayerInit(TrackEvent&) {
    SetTAId();
    Properties props = Properties::object();
    props["install_version"] = AppConfig::Version;
    // The profile has no key named like the one set before it, so update only appends to the map
    // and overwrites nothing.
    props.update(GetPlayerInitProperties());
    TAHelp::UserSet(props);
}

void TAPropertyTracker::OnAppOpen(TrackEvent&) {
    SetTAId();
    Properties props = Properties::object();
    props["version"] = AppConfig::Version;
    props["last_game_start_time"] = Date(Vastrel::DateTimeUtil::Now());
    props.update(GetPlayerInitProperties());
    TAHelp::UserSet(props);
}

void TAPropertyTracker::OnIAPBuySucc(TrackEvent&) {
    // The statistics must already include this purchase when the summary is read, which is why the
    // listener is subscribed at Low priority.
    Properties props = Properties::object();
    AddPaySummary(props);
    TAHelp::UserSet(props);
}

void TAPropertyTracker::OnConversionData(TrackEvent& e) {
    // The flag is persisted, so later conversion events are ignored in this run and, once the
    // record is loaded again, in later ones. It is set before the cast and the parsing, so data
    // that fail in either are not tried again.
    if (localData.IsLogConversionData) return;
    localData.IsLogConversionData = true;
    localData.Save();
    auto* conversion = TrackEventCast<ConversionDataTrackEvent>(e, "OnConversionData");
    if (!conversion) return;
    // The event is gone once the dispatch returns: the coroutine keeps its own copy of the text.
    LogConversionData(this, conversion->Data.value_or("")).detach("TAPropertyTracker conversion data");
}

// Being static, the coroutine takes the tracker as a plain pointer, which must stay valid until
// the wait ends; the field in TrackMng's static instance meets this. The text is taken by value
// and so lives in the coroutine's own frame.
engine::Task<void> TAPropertyTracker::LogConversionData(TAPropertyTracker* self, std::string data) {
    std::function<bool()> identified = [self] { return self->isSetTAId; };
    auto wait = Vastrel::AsyncHelp::WaitUntil(std::move(identified));
    co_await wait;
    Properties props;
    try {
        // The map is built after the wait, so the channel and the platform are those at the time
        // of sending.
        props = GetConversionProperties(data);
    } catch (const ConversionDataError& e) {
        // The coroutine was detached and has no caller to catch this, so the error is logged here
        // and the sending is given up.
        engine::Log::error(std::string("OnConversionData Error Data: ") + e.what());
        co_return;
    }
    TAHelp::UserSetOnce(props);
}

}  // namespace Quorrel
