/*
 * Reports app activations and reached levels to the social SDK. Init starts the SDK and subscribes
 * to the bus without waiting for the SDK to be ready. An app-open event that comes too early sends
 * nothing; the start's completion callback then sends the activation instead.
 */
#include "analytics/FBTracker.h"

#include <optional>

#include "engine/core/Log.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/data/DataMng.h"
#include "sdk/social/SocialSdk.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

void FBTracker::Init() {
    InitFB();
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    bus.AddEventListener(TrackEventType::AppOpen, TrackListener::bind<&FBTracker::OnAppOpen>(this), low);
    bus.AddEventListener(TrackEventType::EnterForeground, TrackListener::bind<&FBTracker::OnAppOpen>(this),
                         low);
    bus.AddEventListener(TrackEventType::LevelUp, TrackListener::bind<&FBTracker::OnLevelUp>(this), low);
}

void FBTracker::InitFB() {
    sdk::SocialSdk::current().Init(
        [this] {
            // The callback is given no result, so it has to ask the SDK whether the start worked.
            // It captures this, so the tracker must still exist when it runs.
            if (!sdk::SocialSdk::current().IsInitialized())
                engine::Log::info("Failed to Initialize the Facebook SDK");
            else
                LogAppOpen();
        },
        nullptr);
}

void FBTracker::LogAppOpen() {
    auto& social = sdk::SocialSdk::current();
    if (social.IsInitialized()) social.ActivateApp();
}

void FBTracker::LogAchieveLevelEvent(int level) {
    sdk::SocialSdk::current().LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", level}});
}

void FBTracker::OnAppOpen(TrackEvent&) {
    LogAppOpen();
}

void FBTracker::OnLevelUp(TrackEvent&) {
    // The level comes from the player data, not from the event, so it must be updated before this
    // handler runs.
    LogAchieveLevelEvent(DataMng::Instance().PlayerData.Level);
}

}  // namespace Quorrel
