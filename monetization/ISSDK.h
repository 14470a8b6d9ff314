#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config/ISConfig.h"
#include "monetization/IAdInterface.h"
#include "monetization/ISBanner.h"
#include "monetization/ISInterstitial.h"
#include "monetization/ISRewarded.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Vastrel::Ad {

/// The back-end over the ad-mediation SDK: one object per ad kind, the player id and the
/// build's app key handed to the SDK, and the app's pauses passed on. Its listeners and the
/// SDK callbacks of its ad kinds end with it.
class ISSDK : public IAdInterface {
  public:
    explicit ISSDK(ISConfig config);
    ~ISSDK() override;

    void Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded, std::string playerId) override;
    bool IsInit() override { return true; }
    void ShowBanner() override { banner->Show(); }
    void HideBanner() override { banner->Hide(); }
    engine::Task<bool> ShowInterstitial() override { return interstitial->Show(); }
    engine::Task<bool> ShowRewarded() override;
    bool IsRewardedAvailable() override;
    bool IsHighValueRewardedAvailable() override { return false; }
    std::optional<std::vector<BannerRecord>> FetchAndResetRecords() override { return std::nullopt; }

    /// A loaded interstitial stands in for a rewarded video when it pays better; nothing
    /// switches this on in play.
    engine::Task<bool> ShowInterstitialRV();
    void OnEnterForeground(Track::TrackEvent& e);
    void OnEnterBackground(Track::TrackEvent& e);

    bool IsInterstitialOrRV() const { return isInterstitialOrRV; }
    void IsInterstitialOrRV(bool on) { isInterstitialOrRV = on; }

    ISConfig config;
    std::shared_ptr<sdk::MediationSdk> sdk;
    std::unique_ptr<ISBanner> banner;
    std::shared_ptr<ISInterstitial> interstitial;
    std::shared_ptr<ISRewarded> rewarded;
    /// Networks whose interstitial never stands in for a rewarded video.
    std::vector<std::string> AdNetworkFilter;

  private:
    void RegisterEvents();
    bool Filtered(const std::string& network) const;

    bool isInterstitialOrRV = false;
    bool registered = false;
};

}  // namespace Vastrel::Ad
