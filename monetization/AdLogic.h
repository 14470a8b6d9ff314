#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "foundation/analytics/TrackPayloadEnums.h"

namespace Vastrel::Track {
class TrackEvent;
}
namespace Vastrel::UI {
class BaseUI;
}

namespace Quorrel {

/// The game's ad policy: when the bottom banner is up, whether an interstitial may interrupt at
/// one of the level flow's moments, and how rewarded videos are capped per day and paid. It
/// alone asks the ad manager for ads; its numbers are remote values read at each use.
class AdLogic {
  public:
    /// Listens, with High priority, to "CheckBanner".
    void Init();
    /// Re-decides the banner from the top screen and the screen stack.
    void OnCheckBanner(Vastrel::Track::TrackEvent& e);
    /// True when an interstitial was shown; a refused request says why in
    /// `interstitialNotShowReason` and in its "InterstitialAd" event.
    engine::Task<bool> ShowInterstitial(InterstitialAdFrom from);
    /// True when the reward was earned, and then already paid into the wallet (saved). Callers
    /// check the cap and the availability first; the coin bars wait for the caller's coin fly.
    engine::Task<bool> ShowRewarded(RewardedAdFrom from);
    static int CalcRVCash(RewardedAdFrom from);
    /// Today's videos are below today's cap.
    bool CanWatchRV();
    /// The free-coins offers: below the cap, below 300 coins, and a video ready.
    bool CanWatchRVInGame();
    bool IsRVAvailable();
    /// The daily cap of `level`: the last entry of the level-count map, in its order, whose
    /// level is at most `level`; 0 when none is.
    int GetShowCountByLevel(int level);
    /// The player's one purchase was the no-ads product, at its price.
    bool IsOnlyBuyRemoveAd();
    int GetTodayWatchedCount();
    void AddTodayWatchedCount();
    /// Starts a new day's count when the stored day is another calendar day, either way.
    void UpdateTodayWatchedData();
    /// Videos per day over the last seven days that have any, truncated; 0 without any.
    int CalcLast7DayWatchRVAverage();

    /// UTC milliseconds at which the last interstitial was handed to the ad manager.
    int64_t lastShowInterstitialTime = 0;
    /// The latest interstitial request showed one.
    bool IsInterstitialShowed = false;
    InterstitialNotShowReason interstitialNotShowReason = InterstitialNotShowReason::None;

  private:
    engine::Task<bool> InnerShowInterstitial();
    bool IsShowBannerAtUIStack();
    bool canShowBanner(Vastrel::UI::BaseUI* curUI);
    /// On the level-clear screen the promotion block may take the banner's place: true when it did.
    bool ProcessBlockAdUIBanner(Vastrel::UI::BaseUI* curUI);
    void showBanner(Vastrel::UI::BaseUI* curUI);
    void hideBanner();
};

}  // namespace Quorrel
