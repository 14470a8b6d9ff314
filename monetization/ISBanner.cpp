/*
 * Forwards show and hide requests to the mediation SDK and logs what the banner events report. No
 * state is kept about the banner, so neither request checks whether one exists.
 */
#include "monetization/ISBanner.h"

#include <string>

#include "engine/core/Log.h"

namespace Vastrel::Ad {

using sdk::MediationAdInfo;
using sdk::MediationError;

namespace {

// The callback keeps the bare pointer, not a copy of the text, so `prefix` must outlive the
// subscription; string literals do.
std::function<void(const MediationAdInfo&)> logInfo(const char* prefix) {
    return [prefix](const MediationAdInfo& info) { engine::Log::info(prefix + info.toString()); };
}

}  // namespace

void ISBanner::Init() {
    auto& s = *sdk;
    // Subscriptions are collected in the member, so a second Init would append a second set.
    subscriptions.emplace_back(sdk, s.bannerLoaded, logInfo("ISBanner:onAdLoadedEvent "));
    subscriptions.emplace_back(sdk, s.bannerLoadFailed, [](const MediationError& error) {
        engine::Log::info("ISBanner:onAdLoadFailedEvent " + error.toString());
    });
    subscriptions.emplace_back(sdk, s.bannerClicked, logInfo("ISBanner:onAdClickedEvent "));
    subscriptions.emplace_back(sdk, s.bannerScreenPresented, logInfo("ISBanner:onAdScreenPresentedEvent "));
    subscriptions.emplace_back(sdk, s.bannerScreenDismissed, logInfo("ISBanner:onAdScreenDismissedEvent "));
    subscriptions.emplace_back(sdk, s.bannerLeftApplication, logInfo("ISBanner:onAdLeftApplicationEvent "));
}

void ISBanner::Show() {
    engine::Log::info("ISBanner:Show");
    sdk->loadBanner(sdk::MediationBannerSize::Adaptive, sdk::MediationBannerPosition::Bottom);
}

void ISBanner::Hide() {
    engine::Log::info("ISBanner:Hide");
    sdk->destroyBanner();
}

}  // namespace Vastrel::Ad
