#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "monetization/AdMobRewarded.h"

namespace Vastrel::Ad {

class AdMob;

/// The rewarded waterfall of the banner SDK: a pass at start and every 60 seconds, and one a
/// second after each show. Made through `std::make_shared`; its loop and passes hold it weakly.
class AdMobRewardedMng : public std::enable_shared_from_this<AdMobRewardedMng> {
  public:
    void Init(AdMob* adMob);
    void InnerInit(AdMob* adMob);
    void AutoReloadAllAds(float intervalSec);
    /// One load pass after `delaySec` of game time, each unit's load awaited; nobody waits for it.
    void ReloadAllAds(float delaySec);
    /// Shows the best loaded unit, then loads again a second later; true when earned.
    engine::Task<bool> Show();
    engine::Task<bool> InnerShow();
    bool IsLoaded() const;
    /// The highest-priority unit is loaded.
    bool IsHighValueLoaded() const;
    /// Ends the loop and the passes and destroys every unit's ad.
    void Shutdown();
    bool IsStopped() const { return stopped; }

    std::vector<std::shared_ptr<AdMobRewarded>> ads;

  private:
    static engine::Task<void> ReloadLoop(std::weak_ptr<AdMobRewardedMng> self, float intervalSec);
    static engine::Task<void> LoadPass(std::weak_ptr<AdMobRewardedMng> self, float delaySec);
    static engine::Task<bool> ShowThenReload(std::weak_ptr<AdMobRewardedMng> self);

    bool stopped = false;
};

}  // namespace Vastrel::Ad
