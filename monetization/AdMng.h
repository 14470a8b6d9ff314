#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"
#include "monetization/ISSDK.h"

namespace Quorrel {

/// The ad manager: banners, interstitials and rewarded videos through the ad back-end and the
/// ad network.
class AdMng {
  public:
    static AdMng& Instance();

    /// Creates the back-end from the two configurations and starts banners, interstitials and
    /// rewarded videos for the player. Again on each start: the same back-end takes the new
    /// configuration.
    void Init(const std::string& playerId, Vastrel::Ad::ISConfig isConfig,
              Vastrel::Ad::AdMobConfig adMobConfig);
    bool IsInit() const { return ad != nullptr; }
    void ShowBanner() { isBannerShown = true; }
    void HideBanner() { isBannerShown = false; }
    /// True, on a later frame, when an interstitial was shown at `placement`.
    engine::Task<bool> ShowInterstitial(std::string placement);
    /// True, on a later frame, when the video's reward was earned.
    engine::Task<bool> ShowRewarded(std::string placement);
    bool IsRewardedAvailable() const;

    std::unique_ptr<ISSDK> ad;
    Vastrel::Ad::AdMobConfig adMobConfig;
    bool isBannerShown = false;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    AdMng() = default;
};

}  // namespace Quorrel
