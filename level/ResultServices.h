#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "foundation/tracking/TrackPayloadEnums.h"

namespace Quorrel {

/// What the result screens, the continue dialogs and the pause menu ask of the level
/// controller, the board's tools and the ad rules whose bodies are not in the game yet. Each
/// entry holds the least behaviour (a recorded call) the screens need; tests replace entries
/// to script an outcome (`Reset` restores them), and the controller takes them over as its
/// operations arrive.
class ResultServices {
  public:
    // The level controller's operations.
    static inline std::function<void(bool ShowRV)> nextLevel;
    static inline std::function<void(bool isTrack)> Quit;
    static inline std::function<void()> restartGame;
    /// The in-game screen's clear animation.
    static inline std::function<void()> Clear;
    static inline std::function<void()> CancelDCAdTimer;

    // The level controller's state of the running (or last) level.
    /// Unlimited lives were running when the level started.
    static inline bool isUnlimitedLife = false;
    /// Coins the piggy bank gained from the last won level.
    static inline int piggyBankGet = 0;
    /// Level number within the challenge day.
    static inline int DCdayLevel = 0;
    /// The challenge day of the running or last daily level.
    static inline Vastrel::DateTime DCDate;
    /// Seconds left on a timed daily level's clock.
    static inline float LeftDCTime = 0;
    /// Restarts the board's clock from LeftDCTime.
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
