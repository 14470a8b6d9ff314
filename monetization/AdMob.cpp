/*
 * Starts the banner ad SDK and passes each request on to one of three waterfalls: banner,
 * interstitial or rewarded. Start-up is a coroutine that waits for the SDK's completion callback,
 * and the waterfalls get their units only after it. A banner asked for earlier just sets the
 * wanted flag, which the banner waterfall acts on when a unit loads. The life token ties that
 * coroutine to this object, which it otherwise knows only by raw pointer.
 */
#include "monetization/AdMob.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMobBannerMng.h"
#include "monetization/AdMobInterstitialMng.h"
#include "monetization/AdMobRewardedMng.h"

namespace Vastrel::Ad {

AdMob::AdMob(AdMobConfig adMobConfig)
    : sdk(sdk::BannerAdSdk::shared()),
      bannerMng(std::make_shared<AdMobBannerMng>()),
      interstitialMng(std::make_shared<AdMobInterstitialMng>()),
      rewardedMng(std::make_shared<AdMobRewardedMng>()),
      config(std::move(adMobConfig)) {}

AdMob::~AdMob() {
    Shutdown();
}

void AdMob::Shutdown() {
    // The token goes first, so a start-up still waiting ends instead of filling waterfalls that
    // are being shut down.
    life.reset();
    bannerMng->Shutdown();
    interstitialMng->Shutdown();
    rewardedMng->Shutdown();
}

void AdMob::Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded, std::string) {
    if (!life) life = std::make_shared<int>(0);
    Start(life, this, isInitBanner, isInitInterstitial, isInitRewarded).detach("AdMob:Init");
}

engine::Task<void> AdMob::Start(std::weak_ptr<int> life, AdMob* self, bool isInitBanner,
                                bool isInitInterstitial, bool isInitRewarded) {
    auto& s = *self->sdk;
    s.setIosAppPauseOnBackground(true);
    std::vector<std::string> testDevices{"SIMULATOR"};
    testDevices.insert(testDevices.end(), self->config.TestDevices.begin(), self->config.TestDevices.end());
    s.setRequestConfiguration(testDevices);
    // Shared with the callback, because the SDK may complete after this coroutine has ended on an
    // expired life.
    auto started = std::make_shared<bool>(false);
    s.initialize([started] { *started = true; });
    auto ready = engine::waitUntil([started, life] { return *started || life.expired(); });
    co_await ready;
    // A back-end replaced while the SDK was starting starts nothing.
    if (life.expired()) co_return;
    if (isInitBanner) self->bannerMng->Init(self);
    if (isInitInterstitial) self->interstitialMng->Init(self);
    if (isInitRewarded) self->rewardedMng->Init(self);
}

void AdMob::ShowBanner() {
    bannerMng->isShowing = true;
    bannerMng->InnerShow();
}

void AdMob::HideBanner() {
    bannerMng->isShowing = false;
    bannerMng->InnerHide();
}

engine::Task<bool> AdMob::ShowInterstitial() {
    return interstitialMng->Show();
}

engine::Task<bool> AdMob::ShowRewarded() {
    return rewardedMng->Show();
}

bool AdMob::IsRewardedAvailable() {
    return rewardedMng->IsLoaded();
}

bool AdMob::IsHighValueRewardedAvailable() {
    return rewardedMng->IsHighValueLoaded();
}

std::optional<std::vector<BannerRecord>> AdMob::FetchAndResetRecords() {
    std::vector<BannerRecord> records = std::move(bannerMng->bannerRecords);
    // A moved-from vector has no guaranteed content; the reset makes it surely empty, so no record
    // is handed out twice.
    bannerMng->ResetRecords();
    return records;
}

sdk::BannerAdRequest AdMob::CreateAdRequest() const {
    return sdk::BannerAdRequest{{"game"}};
}

std::string AdMob::TierName(const char* prefix, const std::vector<std::string>& ids,
                            const std::string& unitId) {
    // The index is 0-based, and -1 for an absent id: with ids {a, b, c} and prefix "level_", b
    // gives "level_2" and an unlisted id "level_0".
    const auto it = std::find(ids.begin(), ids.end(), unitId);
    const long idx = it == ids.end() ? -1 : it - ids.begin();
    return prefix + std::to_string(idx + 1);
}

void AdMob::ShowMediationTestSuite() {
    sdk::BannerAdSdk::current().initialize([] {});
}

}  // namespace Vastrel::Ad
