#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/ads/BannerAdSdk.h"

namespace Vastrel::Ad {

class AdMob;

/// One interstitial unit of the banner SDK's waterfall; its ad serves one show. Made through
/// `std::make_shared`; its load completion and show hold it weakly.
class AdMobInterstitial : public std::enable_shared_from_this<AdMobInterstitial> {
  public:
    enum class Status { None = 0, Loading = 1, Loaded = 2, Showing = 3 };

    AdMobInterstitial(std::string adUnitId, AdMob* adMob) : adMob(adMob), adUnitId(std::move(adUnitId)) {}
    ~AdMobInterstitial();
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    /// Asks for an ad and returns at once: the load goes on in the SDK.
    engine::Task<bool> Load();
    bool CanLoad() const { return status == Status::None; }
    bool IsLoaded() const { return status == Status::Loaded; }
    /// Until the ad closed or failed to open; false when it did not open.
    engine::Task<bool> Show();
    void RegisterEventHandlers(const std::shared_ptr<sdk::BannerAdInterstitial>& ad);
    /// "Level_" and the 1-based place in the build's interstitial list.
    std::string GetLevelName() const;
    /// Forgets the ad; a show waiting on it ends (a replaced back-end).
    void Destroy();

    AdMob* adMob;
    std::string adUnitId;
    std::shared_ptr<sdk::BannerAdInterstitial> interstitial;
    Status status = Status::None;

  private:
    static engine::Task<bool> ShowOf(std::weak_ptr<AdMobInterstitial> self);
    void DestroyAd();
    void ResumeAudioIfPaused();

    std::vector<sdk::MediationSubscription> subscriptions;
    bool openFailed = false;
    bool stopped = false;
    bool audioPaused = false;
};

}  // namespace Vastrel::Ad
