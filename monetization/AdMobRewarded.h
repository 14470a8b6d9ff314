#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/ads/BannerAdSdk.h"

namespace Vastrel::Ad {

class AdMob;

/// One rewarded unit of the banner SDK's waterfall; its ad serves one show, and the show earns
/// the reward when the SDK's reward action ran during it. Made through `std::make_shared`; its
/// load and show hold it weakly.
class AdMobRewarded : public std::enable_shared_from_this<AdMobRewarded> {
  public:
    enum class Status { None = 0, Loading = 1, Loaded = 2, Showing = 3 };

    AdMobRewarded(std::string adUnitId, AdMob* adMob) : adMob(adMob), adUnitId(std::move(adUnitId)) {}
    ~AdMobRewarded();
    AdMobRewarded(const AdMobRewarded&) = delete;
    AdMobRewarded& operator=(const AdMobRewarded&) = delete;

    /// Until the SDK answered; true when an ad is loaded.
    engine::Task<bool> Load();
    bool CanLoad() const { return status == Status::None; }
    bool IsLoaded() const { return status == Status::Loaded; }
    /// Until the ad closed or failed to open; true when the viewer earned the reward.
    engine::Task<bool> Show();
    void RegisterEventHandlers(const std::shared_ptr<sdk::BannerAdRewarded>& ad);
    std::string GetLevelName() const;
    void DestroyAd();
    /// Forgets the ad; a load or show waiting on it ends (a replaced back-end).
    void Destroy();

    AdMob* adMob;
    std::string adUnitId;
    std::shared_ptr<sdk::BannerAdRewarded> rewardedAd;
    Status status = Status::None;
    bool isEarned = false;

  private:
    static engine::Task<bool> LoadOf(std::weak_ptr<AdMobRewarded> self);
    static engine::Task<bool> ShowOf(std::weak_ptr<AdMobRewarded> self);
    void ResumeAudioIfPaused();

    std::vector<sdk::MediationSubscription> subscriptions;
    bool audioPaused = false;
    bool stopped = false;
};

}  // namespace Vastrel::Ad
