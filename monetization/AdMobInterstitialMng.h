#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "monetization/AdMobInterstitial.h"

namespace Vastrel::Ad {

class AdMob;

/// The interstitial waterfall of the banner SDK: one pass at start and one a second after each
/// show. Made through `std::make_shared`; its passes hold it weakly.
class AdMobInterstitialMng : public std::enable_shared_from_this<AdMobInterstitialMng> {
  public:
    void Init(AdMob* adMob);
    void InnerInit(AdMob* adMob);
    /// One load pass after `delaySec` of game time; nobody waits for it.
    void ReloadAllAds(float delaySec);
    /// Shows the best loaded unit, then loads again a second later.
    engine::Task<bool> Show();
    engine::Task<bool> InnerShow();
    /// Ends the passes and destroys every unit's ad.
    void Shutdown();

    std::vector<std::shared_ptr<AdMobInterstitial>> ads;

  private:
    static engine::Task<void> LoadPass(std::weak_ptr<AdMobInterstitialMng> self, float delaySec);
    static engine::Task<bool> ShowThenReload(std::weak_ptr<AdMobInterstitialMng> self);

    bool stopped = false;
};

}  // namespace Vastrel::Ad
