/*
 * Keeps the custom keys of crash reports in line with what the player is doing. Bus events drive
 * the handlers, which write through FirebaseSDK's Crashlytics wrapper; that wrapper holds each
 * write until the service's start is decided and drops it if the start failed. Level start sets
 * two keys, and winning or quitting resets both through one shared handler.
 */
#include "analytics/FirebaseCrashlyticsTracker.h"

#include "analytics/FirebaseSDK.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/tracking/TrackHelper.h"

namespace Quorrel {

using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

FirebaseSDKCrashlytics& Crashlytics() {
    return FirebaseSDK::Instance().Crashlytics;
}

}  // namespace

void FirebaseCrashlyticsTracker::Init() {
    // Nothing is subscribed on Amazon, where FirebaseSDK::Init marks the service as failed and the
    // writes would be dropped anyway.
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) return;
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    auto add = [&](std::string_view type, TrackListener listener) {
        bus.AddEventListener(type, listener, low);
    };
    add(TrackEventType::AppOpen, TrackListener::bind<&FirebaseCrashlyticsTracker::OnAppOpen>(this));
    add(TrackEventType::Screen, TrackListener::bind<&FirebaseCrashlyticsTracker::OnScreen>(this));
    add(TrackEventType::LevelStart, TrackListener::bind<&FirebaseCrashlyticsTracker::OnLevelStart>(this));
    add(TrackEventType::LevelSucc, TrackListener::bind<&FirebaseCrashlyticsTracker::OnLevelFinish>(this));
    add(TrackEventType::LevelQuit, TrackListener::bind<&FirebaseCrashlyticsTracker::OnLevelFinish>(this));
}

void FirebaseCrashlyticsTracker::OnAppOpen(TrackEvent&) {
    // Read when the app opens, so a group that changes later shows only after the next AppOpen
    // event.
    Crashlytics().SetCustomKey("TableGroup", GameConfig::TableGroup);
}

void FirebaseCrashlyticsTracker::OnScreen(TrackEvent& e) {
    // A screen event without a name is translated as empty text rather than skipped.
    if (auto* screen = TrackEventCast<Vastrel::Track::ScreenTrackEvent>(e, "OnScreen"))
        Crashlytics().SetCustomKey("ScreenName", TrackHelper::ChangeUI2ScreenName(screen->Name.value_or("")));
}

void FirebaseCrashlyticsTracker::OnLevelStart(TrackEvent&) {
    Crashlytics().SetCustomKey("Level", TrackHelper::GetRunningPuzzleLevel());
    Crashlytics().SetCustomKey("LevelMd5", TrackHelper::GetRunningPuzzleMd5());
}

void FirebaseCrashlyticsTracker::OnLevelFinish(TrackEvent&) {
    // A key keeps its last value until it is written again, so without this reset a crash in a
    // menu would be reported under the level just left.
    Crashlytics().SetCustomKey("Level", 0);
    Crashlytics().SetCustomKey("LevelMd5", std::string());
}

}  // namespace Quorrel
