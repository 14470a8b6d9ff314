#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/AdMobConfig.h"
#include "monetization/IAdInterface.h"
#include "sdk/ads/BannerAdSdk.h"

namespace Vastrel::Ad {

class AdMobBannerMng;
class AdMobInterstitialMng;
class AdMobRewardedMng;

/// The back-end over the banner ad SDK: three waterfalls of units tried and preferred in
/// priority order. Made without SDK calls; `Init` starts the SDK and, once it is ready, the
/// waterfalls asked for. Going away (a replaced back-end) hides its banner, ends its loops and
/// passes and destroys its views and ads.
class AdMob : public IAdInterface {
    // First, so the SDK outlives the units' views and ads when the layer goes.
    std::shared_ptr<sdk::BannerAdSdk> sdk;

  public:
    explicit AdMob(AdMobConfig config);
    ~AdMob() override;

    /// Runs on after it returns; `playerId` is not read.
    void Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded, std::string playerId) override;
    /// True also before the SDK has finished starting.
    bool IsInit() override { return true; }
    void ShowBanner() override;
    void HideBanner() override;
    engine::Task<bool> ShowInterstitial() override;
    engine::Task<bool> ShowRewarded() override;
    bool IsRewardedAvailable() override;
    bool IsHighValueRewardedAvailable() override;
    /// The records since the last call, which then belong to the caller; never nothing.
    std::optional<std::vector<BannerRecord>> FetchAndResetRecords() override;

    /// What every unit load sends: the one keyword "game".
    sdk::BannerAdRequest CreateAdRequest() const;
    /// Starts the SDK's initialisation and ignores its completion; opens nothing.
    static void ShowMediationTestSuite();
    /// The place of `unitId`'s first occurrence in `ids` (-1 when absent) behind `prefix`, 1-based.
    static std::string TierName(const char* prefix, const std::vector<std::string>& ids,
                                const std::string& unitId);
    /// The banner hidden, the loops and passes ended, the views and ads destroyed. Safe to call twice.
    void Shutdown();

    const AdMobConfig& Config() const { return config; }
    void Config(AdMobConfig c) { config = std::move(c); }
    sdk::BannerAdSdk& Sdk() { return *sdk; }

    std::shared_ptr<AdMobBannerMng> bannerMng;
    std::shared_ptr<AdMobInterstitialMng> interstitialMng;
    std::shared_ptr<AdMobRewardedMng> rewardedMng;

  private:
    static engine::Task<void> Start(std::weak_ptr<int> life, AdMob* self, bool isInitBanner,
                                    bool isInitInterstitial, bool isInitRewarded);

    AdMobConfig config;
    // Alive as long as this back-end; the start-up waits on it.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace Vastrel::Ad
