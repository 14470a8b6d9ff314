#pragma once

#include <memory>
#include <utility>

#include "engine/core/Task.h"

namespace Quorrel {

/// The auto-player of the development tools: plays levels of the running game with the solver,
/// through the level controller and the in-game screen, and measures how hard they are. Wins
/// are settled by the level controller as in play, so it belongs on a throwaway data folder.
/// The difficulty settings and the debug overlay each own one; a loop or trial started from an
/// owner ends when that owner goes, before it touches any screen again.
class AIAutoPlayer : public std::enable_shared_from_this<AIAutoPlayer> {
  public:
    /// Stops this player's visible loop at its next pass.
    bool isCancel = false;

    /// The visible loop: one tap a second on whatever level is open, on from the level-clear
    /// screen by itself. Runs on until cancelled or the owner goes.
    void Play();
    void Cancel() { isCancel = true; }

    /// The trial run: levels 501 to 631 with the target tray fills 5 and 6, one log line each.
    /// `owner` ends it when it goes.
    static void Test(std::weak_ptr<AIAutoPlayer> owner);
    /// Restarts regular level `levelId` for a run, then plays it fast: (cleared, finish rate).
    static engine::Task<std::pair<bool, float>> TestLevel(int levelId);
    /// The fast run of the open level: no wait between taps, to a clear or until the solver
    /// gives up; (cleared, finish rate), the rate 0 for a cleared run.
    static engine::Task<std::pair<bool, float>> FinishLevel();
    /// Ends whatever level and screens are open and starts regular level `levelId` without a
    /// pop-up pass or a life taken.
    static engine::Task<void> TestRestartLevel(int levelId);
    /// FinishLevel, then its log line.
    static engine::Task<void> FinishLevelWithPrint();

  private:
    static engine::Task<void> playLoop(std::weak_ptr<AIAutoPlayer> self);
    static engine::Task<void> trial(std::weak_ptr<AIAutoPlayer> owner);
};

}  // namespace Quorrel
