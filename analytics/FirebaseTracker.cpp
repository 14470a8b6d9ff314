/*
 * Turns game events from the shared event bus into calls on the mobile-analytics facade. Init
 * subscribes the handlers; the bus then calls them with the event, and some read its fields while
 * others ignore it and take their values from the player data or the running puzzle. The handlers
 * all go through the facade pointer FBSDKA, which Init sets before the first subscription, so none
 * of them may run before Init has got that far.
 */
#include "analytics/FirebaseTracker.h"

#include <string>

#include "analytics/FirebaseSDK.h"
#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/TrackHelper.h"

namespace Quorrel {

using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

// The service's own names for its standard events and parameters.
namespace Standard {
constexpr const char* AppOpen = "app_open";
constexpr const char* LevelUp = "level_up";
constexpr const char* LevelStart = "level_start";
constexpr const char* LevelEnd = "level_end";
constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
constexpr const char* Level = "level";
constexpr const char* LevelName = "level_name";
constexpr const char* Success = "success";
constexpr const char* Value = "value";
constexpr const char* VirtualCurrencyName = "virtual_currency_name";
constexpr const char* ItemName = "item_name";
}  // namespace Standard

// The switch has no default, so a value outside the three cases falls through to the end and is
// sent as its decimal number.
std::string PuzzleTypeName(PuzzleType type) {
    switch (type) {
        case PuzzleType::None:
            return "None";
        case PuzzleType::Regular:
            return "Regular";
        case PuzzleType::DC:
            return "DC";
    }
    return std::to_string(static_cast<int>(type));
}

// Both ends of the range count: 1 and 20 are milestones, 21 and 49 are not, and above 20 only 50
// and 100 are.
bool IsMilestone(int level) {
    return (level >= 1 && level <= 20) || level == 50 || level == 100;
}

}  // namespace

void FirebaseTracker::Init() {
    // Returning here leaves FBSDKA null, but also leaves the bus without these handlers, so no
    // event reaches the null pointer.
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) return;
    FBSDKA = &FirebaseSDK::Instance().Analytics;
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    // The listener holds this tracker's address and nothing here unsubscribes it, so the tracker
    // must live as long as the bus can send events.
    bus.AddEventListener(TrackEventType::Screen, TrackListener::bind<&FirebaseTracker::OnScreen>(this), low);
    bus.AddEventListener(TrackEventType::AppOpen, TrackListener::bind<&FirebaseTracker::OnAppOpen>(this),
                         low);
    // Coming back to the foreground shares the app-open handler, so app_open counts returns as
    // well as launches.
    bus.AddEventListener(TrackEventType::EnterForeground,
                         TrackListener::bind<&FirebaseTracker::OnAppOpen>(this), low);
    bus.AddEventListener(TrackEventType::LevelUp, TrackListener::bind<&FirebaseTracker::OnLevelUp>(this),
                         low);
    bus.AddEventListener(TrackEventType::LevelStart,
                         TrackListener::bind<&FirebaseTracker::OnLevelStart>(this), low);
    bus.AddEventListener(TrackEventType::LevelSucc,
                         TrackListener::bind<&FirebaseTracker::OnLevelFinish>(this), low);
    bus.AddEventListener(TrackEventType::IAPBuySucc,
                         TrackListener::bind<&FirebaseTracker::OnIAPBuySucc>(this), low);
}

void FirebaseTracker::OnScreen(TrackEvent& e) {
    auto* screen = TrackEventCast<Vastrel::Track::ScreenTrackEvent>(e, "OnScreen");
    if (!screen) return;
    // A missing name becomes an empty text before the conversion. The converted name then serves
    // as both screen name and screen class.
    const std::string name = TrackHelper::ChangeUI2ScreenName(screen->Name.value_or(""));
    engine::Log::info("ScreenName: " + name);
    FBSDKA->SetCurrentScreen(name, name);
}

void FirebaseTracker::OnAppOpen(TrackEvent&) {
    FBSDKA->LogEvent(Standard::AppOpen);
}

void FirebaseTracker::OnLevelUp(TrackEvent&) {
    FBSDKA->LogEvent(Standard::LevelUp, {{Standard::Level, DataMng::Instance().PlayerData.Level}});
}

// Appends without clearing, so whatever the caller put in first stays in front of the level's
// parameters.
void FirebaseTracker::AddLevelInfo(std::vector<FirebaseSDKAnalytics::Parameter>& parameters) {
    parameters.emplace_back(Standard::Level, TrackHelper::GetRunningPuzzleLevel());
    parameters.emplace_back(Standard::LevelName, TrackHelper::GetRunningPuzzleLevelName());
    parameters.emplace_back("type", PuzzleTypeName(TrackHelper::GetRunningPuzzleType()));
    parameters.emplace_back("levelMd5", TrackHelper::GetRunningPuzzleMd5());
}

void FirebaseTracker::OnLevelStart(TrackEvent&) {
    std::vector<FirebaseSDKAnalytics::Parameter> parameters;
    AddLevelInfo(parameters);
    FBSDKA->LogEvent(Standard::LevelStart, std::move(parameters));
}

void FirebaseTracker::OnLevelFinish(TrackEvent&) {
    std::vector<FirebaseSDKAnalytics::Parameter> parameters;
    // The value can be a constant because Init subscribes this handler to LevelSucc alone; no
    // failed or abandoned level sends level_end from here.
    parameters.emplace_back(Standard::Success, 1);
    AddLevelInfo(parameters);
    FBSDKA->LogEvent(Standard::LevelEnd, std::move(parameters));
    LogLevelFinishStringEvent();
}

void FirebaseTracker::LogLevelFinishStringEvent() {
    // Milestones count first-time progress in regular levels, so DC puzzles and replays of a
    // regular level stop here.
    if (TrackHelper::GetRunningPuzzleType() != PuzzleType::Regular || TrackHelper::IsRegularReplay()) return;
    const int level = TrackHelper::GetRunningPuzzleLevel();
    engine::Log::info("<color=green>FirebaseTracker-->LogLevelFinishStringEvent </color> " +
                      std::to_string(level) + " Regular");
    // The level number is part of the event name: level 7 sends gfb_level7_complete, while level
    // 21 leaves just the log line above.
    if (IsMilestone(level)) FBSDKA->LogEvent("gfb_level" + std::to_string(level) + "_complete");
}

void FirebaseTracker::OnIAPBuySucc(TrackEvent& e) {
    auto* buy = TrackEventCast<IAPBuySuccTrackEvent>(e, "onIAPBuySucc");
    if (!buy) return;
    const auto& player = DataMng::Instance().PlayerData;
    const int playing = TrackHelper::GetRunningPuzzleLevel();
    // Cash and tools are reported as separate events, and a zero amount sends none. The balance in
    // afterCash is the one the player data holds when this handler runs.
    if (buy->RewardCash != 0)
        FBSDKA->LogEvent(Standard::EarnVirtualCurrency, {{Standard::VirtualCurrencyName, "cash"},
                                                         {Standard::Value, buy->RewardCash},
                                                         {"type", "iap"},
                                                         {"param", buy->Name.value_or("")},
                                                         {Standard::Level, player.Level},
                                                         {"afterCash", player.Cash},
                                                         {"playingLevel", playing}});
    // Pairs each bought count with its kind so that one loop body serves both. A purchase with
    // HintNum 3 and GridNum 0 sends one event, with value 3 and the current hint stock as
    // afterNum.
    const std::pair<int, ItemKind> tools[] = {{buy->HintNum, ItemKind::Hint}, {buy->GridNum, ItemKind::Grid}};
    for (const auto& [count, kind] : tools) {
        if (count == 0) continue;
        FBSDKA->LogEvent(Standard::EarnVirtualCurrency, {{Standard::ItemName, "iap"},
                                                         {Standard::Value, count},
                                                         {"type", "iap"},
                                                         {Standard::Level, player.Level},
                                                         {"afterNum", TrackHelper::GetItemNumByKind(kind)},
                                                         {"playingLevel", playing}});
    }
}

}  // namespace Quorrel
