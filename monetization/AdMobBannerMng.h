#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "monetization/AdMobBanner.h"
#include "monetization/BannerRecord.h"

namespace Vastrel::Ad {

class AdMob;

/// The banner waterfall: one unit per banner unit id in priority order, loaded one after the
/// other at start and every 60 seconds; while a banner is wanted the best loaded unit is on
/// screen, and the first display of each loaded creative is recorded. Made through
/// `std::make_shared`; its loops and passes hold it weakly, so they end with it.
class AdMobBannerMng : public std::enable_shared_from_this<AdMobBannerMng> {
  public:
    /// Once the SDK has started: the units, then the reload loop.
    void Init(AdMob* adMob);
    void InnerInit(AdMob* adMob);
    /// Starts the endless reload loop; returns at once.
    void AutoReloadAllAds(float intervalSec);
    /// Starts one load pass; nobody waits for it.
    void ReloadAllAds();
    void Show();
    void Hide();
    void InnerShow();
    void InnerHide();
    std::shared_ptr<AdMobBanner> ChooseBestLoaded() const;
    /// Called by a unit after its status changed.
    void OnLoadSucceeded(AdMobBanner& ad);
    void OnLoadFailed(AdMobBanner& ad);
    /// Called by a unit on the first display of a loaded creative.
    void OnShown(AdMobBanner& ad);
    const std::vector<BannerRecord>& FetchCurRecords() const { return bannerRecords; }
    void ResetRecords() { bannerRecords = {}; }
    /// Hides the banner, ends the loop and the passes and destroys every unit's view.
    void Shutdown();
    bool IsStopped() const { return stopped; }

    std::vector<std::shared_ptr<AdMobBanner>> ads;
    /// The unit on screen; none while `isShowing` is false.
    std::shared_ptr<AdMobBanner> curAd;
    /// The game wants a banner.
    bool isShowing = false;
    std::vector<BannerRecord> bannerRecords;

  private:
    static engine::Task<void> ReloadLoop(std::weak_ptr<AdMobBannerMng> self, float intervalSec);

    bool stopped = false;
};

}  // namespace Vastrel::Ad
