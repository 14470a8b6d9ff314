#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/app/GameStart.h"
#include "sdk/ads/MediationSimulation.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/notify/LocalNotifications.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"
#include "sdk/store/StoreSimulation.h"
#include "sdk/tracking/TrackingPrompt.h"

namespace apptest {

/// Fresh stand-ins of the services the start sequence calls, made current for the harness
/// built before them; what the start sequence asked of them shows how far it came.
struct StartServices {
    std::shared_ptr<sdk::TrackingPromptRecorder> prompt = sdk::TrackingPromptRecorder::install();
    std::shared_ptr<sdk::MobileAnalyticsRecorder> analytics = sdk::MobileAnalyticsRecorder::install();
    std::shared_ptr<sdk::RemoteConfigSimulation> remote = [] {
        auto service = std::make_shared<sdk::RemoteConfigSimulation>();
        sdk::RemoteConfig::setCurrent(service);
        return service;
    }();
    std::shared_ptr<sdk::MediationSimulation> ads = sdk::MediationSimulation::install();
    std::shared_ptr<sdk::StoreSimulation> store = sdk::StoreSimulation::install();
    std::shared_ptr<sdk::NotificationRecorder> notifications = sdk::NotificationRecorder::install();

    /// Start sequences that began: each asks for the tracking permission before its first wait.
    int begun() const { return prompt->requests; }
    /// Start sequences that ran to their end: the reminders are cancelled near the end, and
    /// every later step follows within the same frame.
    int finished() const { return notifications->cancelCount; }
    /// Starts of the ad SDK.
    int adStarts() const {
        return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), "init"));
    }
};

/// Steps until the start sequence has finished, for tests that loaded the scene themselves.
inline bool finish(engine::testing::Harness& h) {
    return h.runUntil([] { return Quorrel::GameStart::IsStarted; }, 30.0);
}

/// No network in tests: the clock server is unreachable at once.
inline engine::testing::HarnessOptions offline(std::map<std::string, std::string> settings = {}) {
    engine::testing::HarnessOptions o;
    settings.emplace("ntp.host", "");
    o.settings = std::move(settings);
    return o;
}

}  // namespace apptest
