/*
 * Turns game events into product-analytics events with the player's level, balances and item
 * stocks attached. Init subscribes the handlers on the event bus; most of them cast the event to
 * its type and pass its amounts to a shared Log method, which builds the properties and hands them
 * to TAHelp::Track. Level events work in two steps: the start fills levelStartProperties, and the
 * level's end copies that set and adds the results. The super properties are set up once, by
 * whichever of app open and player init comes first, and again when the organic flag changes after
 * a remote-configuration fetch.
 */
#include "analytics/TAEventTracker.h"

#include <map>
#include <vector>

#include "analytics/DynamicSuperProp.h"
#include "analytics/FirebaseSDK.h"
#include "analytics/TAHelp.h"
#include "analytics/TrackNames.h"
#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "monetization/AdMng.h"
#include "sdk/analytics/ProductAnalytics.h"

namespace Quorrel {

using Vastrel::AppConfig;
using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

// Reads the balance at the moment of the call, so a logged change must already be booked in the
// player data for the after value to include it.
int Cash() {
    return DataMng::Instance().PlayerData.Cash;
}

// Every type but DC yields regular, None included. LogToolUse therefore rules out the other types
// before it asks.
std::string PuzzleParam() {
    return TrackHelper::GetRunningPuzzleType() == PuzzleType::DC ? "dc" : "regular";
}

// Keeps a missing text apart from an empty one: the property is still sent, with a JSON null as
// its value.
Vastrel::Data::Json Nullable(const Vastrel::Data::NullableString& text) {
    return text ? Vastrel::Data::Json(*text) : Vastrel::Data::Json();
}

}  // namespace

void TAEventTracker::Init() {
    // With logging off nothing is subscribed, so none of the handlers below is reached through the
    // bus.
    if (!AppConfig::TAIsLog) return;
    // The starting value that OnRemoteConfigFetchDone compares with; it must be read before a
    // fetch can change the flag.
    isOrganic = DataMng::Instance().OtherData.IsOrganic;
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    // Gives all subscriptions the same Low priority. The listeners hold this tracker's address and
    // are not removed here, so the tracker must outlive their use by the bus.
    auto add = [&](std::string_view type, TrackListener listener) {
        bus.AddEventListener(type, listener, low);
    };
    add(TrackEventType::AppOpen, TrackListener::bind<&TAEventTracker::OnAppOpen>(this));
    add(TrackEventType::LevelStart, TrackListener::bind<&TAEventTracker::OnLevelStart>(this));
    add(TrackEventType::LevelSucc, TrackListener::bind<&TAEventTracker::OnLevelSucc>(this));
    add(TrackEventType::LevelFailTimeout, TrackListener::bind<&TAEventTracker::OnLevelFailTimeout>(this));
    add(TrackEventType::LevelFailOutOfCell, TrackListener::bind<&TAEventTracker::OnLevelFailOutOfCell>(this));
    add(TrackEventType::LevelQuit, TrackListener::bind<&TAEventTracker::OnLevelQuit>(this));
    add(TrackEventType::Shuffle, TrackListener::bind<&TAEventTracker::OnShuffle>(this));
    add(TrackEventType::Hint, TrackListener::bind<&TAEventTracker::OnHint>(this));
    add(TrackEventType::Grid, TrackListener::bind<&TAEventTracker::OnGrid>(this));
    add(TrackEventType::DCPlayExpire, TrackListener::bind<&TAEventTracker::OnDCPlayExpire>(this));
    add(TrackEventType::OutOfCellContinue, TrackListener::bind<&TAEventTracker::OnOutOfCellContinue>(this));
    add(TrackEventType::TimeoutContinue, TrackListener::bind<&TAEventTracker::OnTimeoutContinue>(this));
    add(TrackEventType::RefillEnergy, TrackListener::bind<&TAEventTracker::OnRefillEnergy>(this));
    add(TrackEventType::IAPBuySucc, TrackListener::bind<&TAEventTracker::OnIAPBuySucc>(this));
    add(TrackEventType::PlayerInit, TrackListener::bind<&TAEventTracker::OnPlayerInit>(this));
    add(TrackEventType::DailyReward, TrackListener::bind<&TAEventTracker::OnDailyReward>(this));
    add(TrackEventType::ChapterReward, TrackListener::bind<&TAEventTracker::OnChapterReward>(this));
    add(TrackEventType::RewardedAdReward, TrackListener::bind<&TAEventTracker::OnRewardedAdReward>(this));
    add(TrackEventType::RateReward, TrackListener::bind<&TAEventTracker::OnRateReward>(this));
    add(TrackEventType::DCReward, TrackListener::bind<&TAEventTracker::OnDCReward>(this));
    add(TrackEventType::UpdateVersionReward,
        TrackListener::bind<&TAEventTracker::OnUpdateVersionReward>(this));
    add(TrackEventType::ATTReward, TrackListener::bind<&TAEventTracker::OnATTReward>(this));
    add(TrackEventType::RankReward, TrackListener::bind<&TAEventTracker::OnRankReward>(this));
    add(TrackEventType::LoopStageReward, TrackListener::bind<&TAEventTracker::OnLoopStageReward>(this));
    add(TrackEventType::RedUzavRankReward, TrackListener::bind<&TAEventTracker::OnRedUzavRankReward>(this));
    add(TrackEventType::VadEridRankReward, TrackListener::bind<&TAEventTracker::OnVadEridRankReward>(this));
    add(TrackEventType::InterstitialAd, TrackListener::bind<&TAEventTracker::OnInterstitialAd>(this));
    add(TrackEventType::OpenShopUI, TrackListener::bind<&TAEventTracker::OnOpenShopUI>(this));
    add(TrackEventType::ClickShopItem, TrackListener::bind<&TAEventTracker::OnClickShopItem>(this));
    add(TrackEventType::OpenSimpleShopUI, TrackListener::bind<&TAEventTracker::OnOpenSimpleShopUI>(this));
    add(TrackEventType::ClickSimpleShopItem,
        TrackListener::bind<&TAEventTracker::OnClickSimpleShopItem>(this));
    add(TrackEventType::OpenLimitedSaleUI, TrackListener::bind<&TAEventTracker::OnOpenLimitedSaleUI>(this));
    add(TrackEventType::ClickLimitedSaleItem,
        TrackListener::bind<&TAEventTracker::OnClickLimitedSaleItem>(this));
    add(TrackEventType::OpenRemoveAdUI, TrackListener::bind<&TAEventTracker::OnOpenRemoveAdUI>(this));
    add(TrackEventType::ClickRemoveAdItem, TrackListener::bind<&TAEventTracker::OnClickRemoveAdItem>(this));
    add(TrackEventType::DailyRewardOpen, TrackListener::bind<&TAEventTracker::OnDailyRewardOpen>(this));
    add(TrackEventType::DailyRewardRVClick, TrackListener::bind<&TAEventTracker::OnDailyRewardRVClick>(this));
    add(TrackEventType::OpenPiggyBankUI, TrackListener::bind<&TAEventTracker::OnOpenPiggyBankUI>(this));
    add(TrackEventType::ClickPiggyBankItem, TrackListener::bind<&TAEventTracker::OnClickPiggyBankItem>(this));
    add(TrackEventType::SyncSave, TrackListener::bind<&TAEventTracker::OnSyncSave>(this));
    add(TrackEventType::SyncLoad, TrackListener::bind<&TAEventTracker::OnSyncLoad>(this));
    add(TrackEventType::RemoteConfigFetchDone,
        TrackListener::bind<&TAEventTracker::OnRemoteConfigFetchDone>(this));
}

// Adds the two level numbers separately because they can differ: level_id is the player's own
// level, playing_level_id that of the running puzzle. Keys already in the set under these names
// are overwritten.
void TAEventTracker::AddLevelContext(Properties& props) {
    props["level_kind"] = TrackName(TrackHelper::GetLevelKind());
    props["level_id"] = TrackHelper::GetPlayerLevel();
    props["playing_level_id"] = TrackHelper::GetRunningPuzzleLevel();
}

// Sends even an amount of 0; callers that want no event for nothing must test first. The type
// names the source of the cash, and param narrows it down, for example to a date, a rank or a
// product name.
void TAEventTracker::LogCashGet(const std::string& type, const std::string& param, int num) {
    Properties props = Properties::object();
    props["cash_get_amount"] = num;
    props["cash_change_after"] = Cash();
    AddLevelContext(props);
    props["type"] = type;
    props["param"] = param;
    TAHelp::Track("cash_get", props);
}

// As with cash, the stock is read when the event is built, so the reward must be granted before
// this is called. The kind selects both the stock that is read and the name that is sent.
void TAEventTracker::LogItemGet(ItemKind kind, const std::string& type, const std::string& param, int num) {
    Properties props = Properties::object();
    props["item_get_amount"] = num;
    props["item_change_after"] = TrackHelper::GetItemNumByKind(kind);
    AddLevelContext(props);
    props["kind"] = TrackName(kind);
    props["type"] = type;
    props["param"] = param;
    TAHelp::Track("item_get", props);
}

// The amount is sent as given, with no sign added: a price of 100 appears as cash_consume_amount
// 100, next to the balance that is left.
void TAEventTracker::LogCashConsume(const std::string& type, const std::string& param, int num) {
    Properties props = Properties::object();
    props["cash_consume_amount"] = num;
    props["cash_change_after"] = Cash();
    AddLevelContext(props);
    props["type"] = type;
    props["param"] = param;
    TAHelp::Track("cash_consume", props);
}

// The item counterpart of LogCashConsume; here the remaining stock of the given kind takes the
// place of the balance.
void TAEventTracker::LogItemConsume(ItemKind kind, const std::string& type, const std::string& param,
                                    int num) {
    Properties props = Properties::object();
    props["item_consume_amount"] = num;
    props["item_change_after"] = TrackHelper::GetItemNumByKind(kind);
    AddLevelContext(props);
    props["kind"] = TrackName(kind);
    props["type"] = type;
    props["param"] = param;
    TAHelp::Track("item_consume", props);
}

// Splits a mixed reward into one event for each part that is not zero. A reward of 50 cash, 2
// hints, no grid and 1 shuffle sends one cash_get and two item_get events; a reward of nothing
// sends none at all.
void TAEventTracker::LogGet(const std::string& type, const std::string& name, int rewardCash, int hintNum,
                            int gridNum, int shuffleNum) {
    if (rewardCash != 0) LogCashGet(type, name, rewardCash);
    if (hintNum != 0) LogItemGet(ItemKind::Hint, type, name, hintNum);
    if (gridNum != 0) LogItemGet(ItemKind::Grid, type, name, gridNum);
    if (shuffleNum != 0) LogItemGet(ItemKind::Shuffle, type, name, shuffleNum);
}

// Both OnAppOpen and OnPlayerInit call this, and their order does not matter: the first call does
// the work and later ones return at once.
void TAEventTracker::SetSuperProp() {
    if (isSetSuperProp) return;
    isSetSuperProp = true;
    UpdateSuperProp();
    // The automatic app-end event is switched on after the super properties are in place, and just
    // when its name passes the same event check.
    if (TAHelp::IsValidEvent("ta_app_end")) sdk::IProductAnalytics::current().enableAutoTrackAppEnd();
}

// Takes a fresh snapshot of version, A/B groups and player level. It does not look at
// isSetSuperProp, so it can run again after the one-time setup.
void TAEventTracker::UpdateSuperProp() {
    DynamicSuperProp prop;
    prop.Version = AppConfig::Version;
    prop.ABTests = FirebaseSDK::GetABTestGroups();
    prop.LevelId = TrackHelper::GetPlayerLevel();
    std::string joined;
    // The comma goes before every group except the first, so two groups A and B are logged as A,B.
    // The text is for the log alone; the properties keep the list.
    for (const auto& group : prop.ABTests) joined += (joined.empty() ? "" : ",") + group;
    engine::Log::info("TAEventTracker SetSuperProp abTestGroups: " + joined);
    // The callback outlives this method, so it owns a copy of prop; a reference would dangle. The
    // fields filled above thus keep the values of this call until the next update.
    sdk::IProductAnalytics::current().setDynamicSuperProperties(
        [prop] { return prop.GetDynamicSuperProperties(); });
}

void TAEventTracker::OnAppOpen(TrackEvent&) {
    SetSuperProp();
}

void TAEventTracker::OnRemoteConfigFetchDone(TrackEvent&) {
    const bool organic = DataMng::Instance().OtherData.IsOrganic;
    // Nothing is rebuilt unless the fetch changed the organic flag. The new value is stored first,
    // so a later fetch with the same flag returns here.
    if (organic == isOrganic) return;
    isOrganic = organic;
    UpdateSuperProp();
}

void TAEventTracker::OnPlayerInit(TrackEvent& e) {
    // Comes before the first Track call so that app_install and the starting amounts are sent with
    // the super properties already set.
    SetSuperProp();
    TAHelp::Track("app_install", Properties::object());
    auto* init = TrackEventCast<PlayerInitTrackEvent>(e, "OnPlayerInit");
    if (!init) return;
    // These calls bypass LogGet and its zero test, so all four starting amounts are reported, even
    // those that are 0.
    LogCashGet("init", "", init->RewardCash);
    LogItemGet(ItemKind::Hint, "init", "", init->HintNum);
    LogItemGet(ItemKind::Grid, "init", "", init->GridNum);
    LogItemGet(ItemKind::Shuffle, "init", "", init->ShuffleNum);
}

// Records the state at the start of a level for use at its end. For a regular level nothing is
// sent from here; the stored set goes out later with the success, failure or quit event.
void TAEventTracker::OnLevelStart(TrackEvent& e) {
    auto* start = TrackEventCast<LevelStartTrackEvent>(e, "OnLevelStart");
    if (!start) return;
    Properties props = Properties::object();
    props["level_id"] = TrackHelper::GetPlayerLevel();
    props["playing_level_id"] = TrackHelper::GetRunningPuzzleLevel();
    props["level_kind"] = TrackName(TrackHelper::GetLevelKind());
    props["level_md5"] = TrackHelper::GetRunningPuzzleMd5();
    props["level_stage"] = start->Stage;
    props["dark_diff"] = start->DarkDiff;
    props["start_cash"] = Cash();
    props["start_shuffle_num"] = TrackHelper::GetItemNumByKind(ItemKind::Shuffle);
    props["start_hint_num"] = TrackHelper::GetItemNumByKind(ItemKind::Hint);
    props["start_grid_num"] = TrackHelper::GetItemNumByKind(ItemKind::Grid);
    props["start_energy"] = start->StartEnergy;
    // Replaces the whole set, which also drops the dc_ fields that an earlier DC puzzle left
    // behind.
    levelStartProperties = props;
    // The dc_ fields below exist for DC puzzles alone, so for other types the set is complete
    // here.
    if (TrackHelper::GetRunningPuzzleType() != PuzzleType::DC) return;
    levelStartProperties["dc_ymd"] = Nullable(start->YmdDate);
    levelStartProperties["dc_step"] = start->Step;
    levelStartProperties["dc_is_today"] = start->IsToday;
    const LevelStatInfo* stat = LogicMng::Instance().LevelStatLogic.GetCurLevelStatInfo();
    // Sent once per DC puzzle at most for its first start: step 1 with StartTimes 1 passes, while
    // step 2, or StartTimes 2 after a restart, does not. This relies on the level statistics
    // having counted the current start already.
    if (start->Step == 1 && stat && stat->StartTimes == 1) TAHelp::Track("level_begin", levelStartProperties);
}

// Common end of a level for success, both failures and quit. It works on a copy of the start
// properties, so the stored set stays as OnLevelStart left it, and start and finish values travel
// in one event for comparison.
void TAEventTracker::LogLevel(const std::string& eventName, LevelTrackEvent& e) {
    // A replay of a regular level is not reported. This return also comes before the ad records
    // are fetched below.
    if (TrackHelper::IsRegularReplay()) return;
    Properties props = levelStartProperties;
    const LevelStatInfo* stat = LogicMng::Instance().LevelStatLogic.GetCurLevelStatInfo();
    // Stands in when there is no statistics entry, so the event still has all its keys, with the
    // default values. It is declared before the reference that may bind to it and lives to the end
    // of the method.
    const LevelStatInfo none;
    const LevelStatInfo& s = stat ? *stat : none;
    props["duration"] = s.Duration;
    props["shuffle_num"] = s.ShuffleNum;
    props["hint_num"] = s.HintNum;
    props["grid_num"] = s.GridNum;
    props["out_of_cell_num"] = s.OutOfCellNum;
    props["timeout_num"] = s.TimeoutNum;
    props["cash_consume_amount"] = s.CashConsume;
    props["step_num"] = s.StepNum;
    // Pairs with start_cash and the other start_ values: the difference covers both what was spent
    // and what was gained during the level.
    props["finish_cash"] = Cash();
    props["finish_shuffle_num"] = TrackHelper::GetItemNumByKind(ItemKind::Shuffle);
    props["finish_hint_num"] = TrackHelper::GetItemNumByKind(ItemKind::Hint);
    props["finish_grid_num"] = TrackHelper::GetItemNumByKind(ItemKind::Grid);
    props["finish_energy"] = e.FinishEnergy;
    props["is_internet_reachable"] = Vastrel::Util::IsInternetReachable();

    // Fetched once into a local, because the fetch also resets the records; the log line and the
    // grouping below both need the same list.
    const auto records = Vastrel::Ad::AdMng::Instance().FetchAndResetRecords();
    Properties listed = Properties::array();
    if (records)
        for (const auto& r : *records)
            listed.push_back({{"AdUnitId", r.AdUnitId}, {"LevelName", r.LevelName}});
    // The log tells the two empty cases apart: null when there is no list and [] when the list has
    // no entries. Neither adds properties to the event.
    engine::Log::info("========bannerRecords:" + (records ? listed.dump() : std::string("null")));
    if (records && !records->empty()) {
        // Grouped by name in the order each name first appears; the id is the last one's.
        std::vector<std::string> names;
        // Holds count and last ad unit id by name. A std::map iterates in key order, which is why
        // the names are also kept in a vector.
        std::map<std::string, std::pair<int, std::string>> groups;
        for (const auto& r : *records) {
            // An existing name is left untouched by try_emplace and returned with fresh false, so
            // its count goes on from where it was; a new one starts at 0 and becomes 1 below.
            auto [it, fresh] = groups.try_emplace(r.LevelName, 0, "");
            if (fresh) names.push_back(r.LevelName);
            ++it->second.first;
            it->second.second = r.AdUnitId;
        }
        for (const auto& name : names) {
            // Records A with id x, B with id y and A with id z give A_num 2, A_ad_unit_id z, B_num
            // 1 and B_ad_unit_id y.
            props[name + "_num"] = groups[name].first;
            props[name + "_ad_unit_id"] = groups[name].second;
        }
    }
    TAHelp::Track(eventName, props);
}

void TAEventTracker::OnLevelSucc(TrackEvent& e) {
    if (auto* end = TrackEventCast<LevelTrackEvent>(e, "OnLevelSucc")) LogLevel("level_succ", *end);
}

void TAEventTracker::OnLevelFailTimeout(TrackEvent& e) {
    if (auto* end = TrackEventCast<LevelTrackEvent>(e, "OnLevelFailTimeout"))
        LogLevel("level_fail_timeout", *end);
}

void TAEventTracker::OnLevelFailOutOfCell(TrackEvent& e) {
    if (auto* end = TrackEventCast<LevelTrackEvent>(e, "OnLevelFailOutOfCell"))
        LogLevel("level_fail_out_of_cell", *end);
}

void TAEventTracker::OnLevelQuit(TrackEvent& e) {
    if (auto* end = TrackEventCast<LevelTrackEvent>(e, "OnLevelQuit")) LogLevel("level_quit", *end);
}

// One tool use is paid in one of two ways and so sends one event: with cash it is a cash_consume
// of the price, otherwise an item_consume of a single item. In both, the type is the tool's name
// and param tells regular from dc.
void TAEventTracker::LogToolUse(TrackEvent& e, const char* label, const std::string& type, ItemKind kind) {
    auto* use = TrackEventCast<ToolUseTrackEvent>(e, label);
    if (!use) return;
    const PuzzleType running = TrackHelper::GetRunningPuzzleType();
    // Outside a regular or DC puzzle the use is not logged, since PuzzleParam would label it
    // regular.
    if (running != PuzzleType::Regular && running != PuzzleType::DC) return;
    if (use->IsUseCash)
        LogCashConsume(type, PuzzleParam(), use->CostCash);
    else
        LogItemConsume(kind, type, PuzzleParam(), 1);
}

void TAEventTracker::OnShuffle(TrackEvent& e) {
    LogToolUse(e, "OnShuffle", "shuffle", ItemKind::Shuffle);
}

void TAEventTracker::OnHint(TrackEvent& e) {
    LogToolUse(e, "OnHint", "hint", ItemKind::Hint);
}

void TAEventTracker::OnGrid(TrackEvent& e) {
    LogToolUse(e, "OnGrid", "grid", ItemKind::Grid);
}

void TAEventTracker::OnDCPlayExpire(TrackEvent& e) {
    if (auto* x = TrackEventCast<DCPlayExpireTrackEvent>(e, "OnDCPlayExpire"))
        LogCashConsume("dcPlayExpire", x->YmdDate.value_or(""), x->CostCash);
}

// The param is fixed here and in the two handlers below, whatever puzzle is running.
void TAEventTracker::OnOutOfCellContinue(TrackEvent& e) {
    if (auto* x = TrackEventCast<OutOfCellContinueTrackEvent>(e, "OnOutOfCellContinue"))
        LogCashConsume("outOfCellContinue", "regular", x->CostCash);
}

void TAEventTracker::OnTimeoutContinue(TrackEvent& e) {
    if (auto* x = TrackEventCast<TimeoutContinueTrackEvent>(e, "OnTimeoutContinue"))
        LogCashConsume("timeoutContinue", "regular", x->CostCash);
}

void TAEventTracker::OnRefillEnergy(TrackEvent& e) {
    if (auto* x = TrackEventCast<RefillEnergyTrackEvent>(e, "OnRefillEnergy"))
        LogCashConsume("refillEnergy", "regular", x->CostCash);
}

void TAEventTracker::OnIAPBuySucc(TrackEvent& e) {
    auto* buy = TrackEventCast<IAPBuySuccTrackEvent>(e, "onIAPBuySucc");
    if (!buy) return;
    // The payment is reported first, then what it brought. LogGet uses the product name as param,
    // which links the cash_get and item_get events to the product; the shuffle count is passed as
    // 0.
    LogIapBuySucc(buy->Name.value_or(""), buy->TransactionId.value_or(""), buy->Price);
    LogGet("iap", buy->Name.value_or(""), buy->RewardCash, buy->HintNum, buy->GridNum, 0);
}

void TAEventTracker::OnDailyReward(TrackEvent& e) {
    auto* x = TrackEventCast<DailyRewardTrackEvent>(e, "onDailyReward");
    if (!x) return;
    // A daily reward is logged as either cash or hints, not both. With HintNum 0 the cash is sent,
    // even if it is 0; with HintNum 2 one item_get of 2 is sent and RewardCash is not looked at.
    if (x->HintNum < 1)
        LogCashGet("daily", x->YmdDate.value_or(""), x->RewardCash);
    else
        LogItemGet(ItemKind::Hint, "daily", x->YmdDate.value_or(""), x->HintNum);
}

void TAEventTracker::OnChapterReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<ChapterRewardTrackEvent>(e, "onChapterReward"))
        LogCashGet("chapter", std::to_string(x->Chapter), x->RewardCash);
}

void TAEventTracker::OnRewardedAdReward(TrackEvent& e) {
    auto* x = TrackEventCast<RewardedAdRewardTrackEvent>(e, "onRewardedAdReward");
    if (!x) return;
    const std::string from = TrackName(x->From);
    // Cash is logged without a test, so every rewarded ad leaves at least one event, with amount 0
    // if it paid in tools. The tools follow just when there are some.
    LogCashGet("rewardedAd", from, x->RewardCash);
    if (x->HintNum > 0) LogItemGet(ItemKind::Hint, "rewardedAd", from, x->HintNum);
    if (x->GridNum > 0) LogItemGet(ItemKind::Grid, "rewardedAd", from, x->GridNum);
}

void TAEventTracker::OnRateReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<RateRewardTrackEvent>(e, "onRateReward"))
        LogCashGet("rate", std::to_string(x->Level), x->RewardCash);
}

void TAEventTracker::OnDCReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<DCRewardTrackEvent>(e, "OnDCReward"))
        LogCashGet("dc", x->MonthIdx.value_or(""), x->RewardCash);
}

void TAEventTracker::OnUpdateVersionReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<UpdateVersionRewardTrackEvent>(e, "OnUpdateVersionReward"))
        LogCashGet("updateVersion", std::to_string(AppConfig::Version), x->RewardCash);
}

void TAEventTracker::OnATTReward(TrackEvent& e) {
    auto* x = TrackEventCast<ATTRewardTrackEvent>(e, "onATTReward");
    if (!x) return;
    // Each part is tested for being above 0, so a reward without any content sends no event. The
    // param stays empty, as there is nothing to narrow the source down.
    if (x->RewardCash > 0) LogCashGet("att", "", x->RewardCash);
    if (x->HintNum > 0) LogItemGet(ItemKind::Hint, "att", "", x->HintNum);
    if (x->GridNum > 0) LogItemGet(ItemKind::Grid, "att", "", x->GridNum);
    if (x->Shuffle > 0) LogItemGet(ItemKind::Shuffle, "att", "", x->Shuffle);
}

void TAEventTracker::OnRankReward(TrackEvent& e) {
    // The rank goes out as param. The amounts must keep LogGet's order of cash, hint, grid and
    // shuffle: all are plain ints, so the compiler would not notice a swap.
    if (auto* x = TrackEventCast<RankRewardTrackEvent>(e, "onRankReward"))
        LogGet("rank", std::to_string(x->Rank), x->RewardCash, x->HintNum, x->GridNum, x->ShuffleNum);
}

void TAEventTracker::OnRedUzavRankReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<RedUzavRankRewardTrackEvent>(e, "onRedUzavRankReward"))
        LogGet("redUzavRank", std::to_string(x->Rank), x->RewardCash, x->HintNum, x->GridNum, x->ShuffleNum);
}

void TAEventTracker::OnVadEridRankReward(TrackEvent& e) {
    if (auto* x = TrackEventCast<VadEridRankRewardTrackEvent>(e, "onVadEridRankReward"))
        LogGet("vadEridRank", std::to_string(x->Rank), x->RewardCash, x->HintNum, x->GridNum, x->ShuffleNum);
}

void TAEventTracker::OnLoopStageReward(TrackEvent& e) {
    auto* x = TrackEventCast<LoopStageRewardTrackEvent>(e, "onLoopStageReward");
    if (!x) return;
    // Two activities share this event type; AType 0 is the coffee one, and any other value counts
    // as cake.
    const std::string type = x->AType != 0 ? "cakeLoopStage" : "coffeeLoopStage";
    const std::string stage = std::to_string(x->Stage);
    // LogGet sends nothing when all amounts are 0, so a stage without a reward is logged here as a
    // cash_get of 0 and still shows up as reached.
    if (x->RewardCash == 0 && x->ShuffleNum == 0 && x->HintNum == 0 && x->GridNum == 0)
        LogCashGet(type, stage, 0);
    else
        LogGet(type, stage, x->RewardCash, x->HintNum, x->GridNum, x->ShuffleNum);
}

}  // namespace Quorrel
