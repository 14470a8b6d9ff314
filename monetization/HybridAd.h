#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"
#include "monetization/IAdInterface.h"

namespace Vastrel::Ad {

/// The usual back-end: banners from the banner ad layer, interstitials and rewarded videos
/// from the mediation adapter, whatever ad kinds `Init` is asked for.
class HybridAd : public IAdInterface {
  public:
    /// The mediation member is made first.
    HybridAd(ISConfig isConfig, AdMobConfig adMobConfig);

    void Init(bool isInitbanner, bool isInitInterstitial, bool isInitRewarded, std::string playerId) override;
    bool IsInit() override { return true; }
    void ShowBanner() override { AdMob->ShowBanner(); }
    void HideBanner() override { AdMob->HideBanner(); }
    engine::Task<bool> ShowInterstitial() override { return ISSDK->ShowInterstitial(); }
    engine::Task<bool> ShowRewarded() override { return ISSDK->ShowRewarded(); }
    bool IsRewardedAvailable() override { return ISSDK->IsRewardedAvailable(); }
    bool IsHighValueRewardedAvailable() override { return false; }
    std::optional<std::vector<BannerRecord>> FetchAndResetRecords() override {
        return AdMob->FetchAndResetRecords();
    }

    std::unique_ptr<IAdInterface> ISSDK;
    std::unique_ptr<IAdInterface> AdMob;
};

}  // namespace Vastrel::Ad
