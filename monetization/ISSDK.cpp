/*
 * Connects the ad kinds to one shared mediation SDK object and passes the app's foreground and
 * background events on to it. Init hands over the user id, starts the SDK and then lets the
 * requested kinds subscribe. Rewarded requests go to the rewarded video unless
 * `isInterstitialOrRV` is on; then ShowInterstitialRV chooses by availability, network filter and
 * revenue.
 */
#include "monetization/ISSDK.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"

namespace Vastrel::Ad {

using Track::TrackEventMng;
using Track::TrackListener;

namespace {

const char* boolText(bool b) {
    return b ? "True" : "False";
}

// Log text only: a missing revenue gives "", and the stream's default precision keeps six
// significant digits, so 0.01234567 prints as 0.0123457.
std::string revenueText(const std::optional<double>& revenue) {
    if (!revenue) return "";
    std::ostringstream out;
    out << *revenue;
    return out.str();
}

}  // namespace

// The class declares `sdk` before the ad kinds, so it is set by the time they receive it; moving
// it below them would break that.
ISSDK::ISSDK(ISConfig isConfig)
    : sdk(sdk::MediationSdk::shared()),
      banner(std::make_unique<ISBanner>(sdk)),
      interstitial(std::make_shared<ISInterstitial>(sdk)),
      rewarded(std::make_shared<ISRewarded>(sdk)),
      AdNetworkFilter{"facebook", "admob", "admanager"} {
    config = std::move(isConfig);
}

ISSDK::~ISSDK() {
    // Without Init nothing was registered. Otherwise the bindings hold `this` and must go before
    // the object does.
    if (!registered) return;
    auto& bus = TrackEventMng::Instance();
    bus.RemoveEventListener(Track::TrackEventType::EnterForeground,
                            TrackListener::bind<&ISSDK::OnEnterForeground>(this));
    bus.RemoveEventListener(Track::TrackEventType::EnterBackground,
                            TrackListener::bind<&ISSDK::OnEnterBackground>(this));
}

void ISSDK::Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded, std::string playerId) {
    engine::Log::info("ISSDK:Init");
    engine::Log::info("ISSDK setUserId PlayerData.Id: " + playerId);
    sdk->setUserId(playerId);
    RegisterEvents();
    engine::Log::info("ISSDK advertiserId: " + sdk->advertiserId());
    engine::Log::info("ISSDK validateIntegration");
    sdk->validateIntegration();
    engine::Log::info("ISSDK engineVersion: " + sdk->engineVersion());
    // Set before `init`, like the user id, so it is in place when the SDK starts.
    if (config.IsDebug) sdk->setMetaData("is_test_suite", "enable");
    sdk->init(config.AppKey);
    if (isInitBanner) banner->Init();
    // A kind left out gets no callbacks: this one would never reach Loaded, and its shows would
    // return false.
    if (isInitInterstitial) interstitial->Init();
    if (isInitRewarded) rewarded->Init();
}

void ISSDK::RegisterEvents() {
    auto& bus = TrackEventMng::Instance();
    bus.AddEventListener(Track::TrackEventType::EnterForeground,
                         TrackListener::bind<&ISSDK::OnEnterForeground>(this), TrackEventMng::Priority::High);
    bus.AddEventListener(Track::TrackEventType::EnterBackground,
                         TrackListener::bind<&ISSDK::OnEnterBackground>(this), TrackEventMng::Priority::High);
    registered = true;
}

void ISSDK::OnEnterForeground(Track::TrackEvent&) {
    sdk->onApplicationPause(false);
}

void ISSDK::OnEnterBackground(Track::TrackEvent&) {
    sdk->onApplicationPause(true);
}

bool ISSDK::Filtered(const std::string& network) const {
    return std::find(AdNetworkFilter.begin(), AdNetworkFilter.end(), network) != AdNetworkFilter.end();
}

engine::Task<bool> ISSDK::ShowRewarded() {
    if (isInterstitialOrRV) return ShowInterstitialRV();
    return rewarded->Show();
}

bool ISSDK::IsRewardedAvailable() {
    const bool interstitialLoaded = interstitial->IsLoaded();
    const bool rewardedLoaded = rewarded->IsLoaded();
    bool result = rewardedLoaded;
    // With no video loaded, an interstitial counts only if the switch is on and its network is not
    // filtered.
    if (!result && isInterstitialOrRV && interstitialLoaded) result = !Filtered(interstitial->AdNetwork());
    engine::Log::info(std::string("ISSDK:IsRewardedAvailable ") + boolText(interstitialLoaded) + " " +
                      interstitial->AdNetwork() + " " + boolText(rewardedLoaded) + " " +
                      boolText(isInterstitialOrRV) + " " + boolText(result));
    return result;
}

engine::Task<bool> ISSDK::ShowInterstitialRV() {
    if (!interstitial->IsLoaded()) return rewarded->Show();
    const bool filtered = Filtered(interstitial->AdNetwork());
    if (rewarded->IsLoaded()) {
        const auto own = interstitial->Revenue();
        const auto video = rewarded->Revenue();
        engine::Log::info("ISSDK:ShowInterstitialRV " + interstitial->AdNetwork() + " " + revenueText(own) +
                          " " + revenueText(video));
        // A tie or a missing revenue goes to the video: 2.5 against 2.0 picks the interstitial,
        // 2.0 against 2.0 does not. A video still at its initial -1.0 loses to 0.0. True from an
        // interstitial means it reached the screen, not that a reward was earned.
        if (!filtered && own && video && *own > *video) return interstitial->Show();
        return rewarded->Show();
    }
    if (filtered) return rewarded->Show();
    return interstitial->Show();
}

}  // namespace Vastrel::Ad
