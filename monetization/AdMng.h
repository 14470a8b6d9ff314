#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"
#include "monetization/ISSDK.h"

namespace Quorrel {

/// The ad manager: banners, interstitials and rewarded videos through the ad back-end. The ad
/// networks are not built yet: by default no ad fills; tests script what the networks do.
class AdMng {
  public:
    /// What tests script: whether a full-screen ad shows, whether a video pays out, whether
    /// a video is ready.
    struct Controls {
        bool interstitialShown = false;
        bool rewardedEarned = false;
        bool rewardedAvailable = false;
    };
    static Controls Control;

    static AdMng& Instance();

    /// Creates the back-end from the two configurations and starts banners, interstitials and
    /// rewarded videos for the player. Again on each start: the same back-end takes the new
    /// configuration.
    void Init(const std::string& playerId, Vastrel::Ad::ISConfig isConfig,
              Vastrel::Ad::AdMobConfig adMobConfig);
    bool IsInit() const { return ad != nullptr; }
    void ShowBanner() { isBannerShown = true; }
    void HideBanner() { isBannerShown = false; }
    /// True, on the next frame, when an interstitial was shown.
    engine::Task<bool> ShowInterstitial();
    /// True, on the next frame, when the video's reward was earned.
    engine::Task<bool> ShowRewarded();
    bool IsRewardedAvailable() const { return Control.rewardedAvailable; }

    std::unique_ptr<ISSDK> ad;
    Vastrel::Ad::AdMobConfig adMobConfig;
    bool isBannerShown = false;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    AdMng() = default;
};

inline AdMng::Controls AdMng::Control{};

}  // namespace Quorrel
