#pragma once

#include <string>

#include "engine/core/Task.h"
#include "foundation/analytics/TrackPayloadEnums.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// The game's ad rules: when the banner shows, when interstitials may interrupt, what a
/// rewarded video pays. Whether a video may be watched now is held in `Control`.
class AdLogic {
  public:
    /// What tests script: whether the player may watch a video now.
    struct Controls {
        bool canWatchRV = false;
    };
    static Controls Control;

    /// Listens, with High priority, to "CheckBanner".
    void Init();
    void OnCheckBanner(Vastrel::Track::TrackEvent& e);
    /// True, on the next frame, when an interstitial was shown; never fails.
    engine::Task<bool> ShowInterstitial(InterstitialAdFrom from);
    /// True when the reward was earned; a paying source adds its coins to the wallet.
    engine::Task<bool> ShowRewarded(RewardedAdFrom from);
    /// Coins of a rewarded video from each source, from the remote configuration.
    static int CalcRVCash(RewardedAdFrom from);
    /// The ad network's placement of each source: the kind and the source's number.
    static std::string Placement(InterstitialAdFrom from);
    static std::string Placement(RewardedAdFrom from);
    bool CanWatchRV() const { return Control.canWatchRV; }
    /// A video is ready now.
    bool IsRVAvailable() const;
    bool ProcessBlockAdUIBanner() { return false; }

    /// An interstitial has been shown in this run.
    bool IsInterstitialShowed = false;
};

inline AdLogic::Controls AdLogic::Control{};

}  // namespace Quorrel
