#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/ads/BannerAdSdk.h"

namespace Vastrel::Ad {

class AdMob;
class AdMobBannerMng;

/// One banner unit of the waterfall: its latest view, parked off screen while not shown, and
/// whether the creative now loaded has been shown (and recorded) yet. Made through
/// `std::make_shared`; its load holds it weakly.
class AdMobBanner : public std::enable_shared_from_this<AdMobBanner> {
  public:
    enum class Status { None = 0, Loading = 1, Available = 2 };

    AdMobBanner(std::string adUnitId, AdMobBannerMng* bannerMng, AdMob* adMob);
    ~AdMobBanner();
    AdMobBanner(const AdMobBanner&) = delete;
    AdMobBanner& operator=(const AdMobBanner&) = delete;

    /// A new view off screen and a request into it; true when a creative is loaded afterwards.
    engine::Task<bool> Load();
    bool CanLoad() const { return status == Status::None; }
    bool IsAvailable() const { return status == Status::Available; }
    /// On screen at the bottom; the first display of a creative is recorded.
    void Show();
    /// Off screen, parked at (hideX, hideY).
    void Hide();
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const sdk::BannerAdError& error);
    void HandleBannerOpened();
    void HandleBannerClosed();
    void HandleBannerPaidEvent(const sdk::BannerAdValue& adValue);
    /// The place of the unit id in the build's banner list; smaller ranks higher.
    int GetIdx() const;
    /// "level_" and the 1-based place.
    std::string GetLevelName() const;
    /// Forgets the view for good and ends a load waiting on it (a replaced back-end).
    void DestroyView();

    AdMob* adMob;
    AdMobBannerMng* bannerMng;
    std::string adUnitId;
    std::shared_ptr<sdk::BannerAdView> bannerView;
    Status status = Status::None;
    bool isShown = false;
    int hideX = 5000;
    int hideY = 5000;

  private:
    static engine::Task<bool> LoadOf(std::weak_ptr<AdMobBanner> self);

    std::vector<sdk::MediationSubscription> subscriptions;
    bool stopped = false;
};

}  // namespace Vastrel::Ad
