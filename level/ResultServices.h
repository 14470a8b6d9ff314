#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

/// The seams through which the result screens, the continue dialogs and the pause menu reach
/// the level controller, the board's tools, the in-game clock and the ad rules. Each entry
/// calls the real operation; tests replace entries to record or script an outcome (`Reset`
/// restores them).
class ResultServices {
  public:
    // The level controller's operations.
    static inline std::function<void(bool ShowRV)> nextLevel;
    static inline std::function<void(bool isTrack)> Quit;
    static inline std::function<void()> restartGame;
    /// The in-game screen's clear animation.
    static inline std::function<void()> Clear;
    static inline std::function<void()> CancelDCAdTimer;

    // The in-game clock.
    /// Restarts the in-game screen's clock from LeftDCTime; nothing when the layout has none.
    static inline std::function<void()> restartClock;

    // The board's tools on the tray (the running board's by default).
    /// The tile types in the tray, one per tile.
    static inline std::function<std::vector<int>()> trayTypes;
    static inline std::function<void()> Hint;
    static inline std::function<void()> Magnet;

    // The ad rules' interstitial, not awaited.
    static inline std::function<void(InterstitialAdFrom)> ShowInterstitial;

    /// Every entry back to its least form.
    static void Reset();
};

}  // namespace Quorrel
