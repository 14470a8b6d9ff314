#pragma once

#include "level/PuzzleType.h"

namespace Quorrel {

/// The one level controller. For now it holds what the analytics context reads of the running
/// level; the level flow grows around these fields.
class GameCtrl {
  public:
    static GameCtrl& Instance();

    /// Back to no level ever started, clicks off.
    void Init();

    /// The running or last level: the regular level number or the daily level's row id.
    int PlayingLevelId = 0;
    /// Kept after the level ends until the next start.
    PuzzleType PlayingType = PuzzleType::None;
    /// A level runs.
    bool isGaming = false;
    /// The board takes taps.
    bool canClick = false;
    /// Live-event scores of the running level count this many times (2 in a double-score window).
    int activityScoreMulti = 1;

  private:
    GameCtrl() = default;
};

}  // namespace Quorrel
