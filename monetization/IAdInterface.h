#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "monetization/BannerRecord.h"

namespace Vastrel::Ad {

/// An ad back-end behind the ad manager. The shows complete on the main thread.
class IAdInterface {
  public:
    virtual ~IAdInterface() = default;

    virtual void Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded,
                      std::string playerId) = 0;
    virtual bool IsInit() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// True when an interstitial was shown.
    virtual engine::Task<bool> ShowInterstitial() = 0;
    /// True when the video's reward was earned.
    virtual engine::Task<bool> ShowRewarded() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual bool IsHighValueRewardedAvailable() = 0;
    /// The banner impressions since the last call, then a new list; nothing from a back-end that
    /// records none, which callers take as an empty list.
    virtual std::optional<std::vector<BannerRecord>> FetchAndResetRecords() = 0;
};

}  // namespace Vastrel::Ad
