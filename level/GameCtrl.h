#pragma once

#include "level/PuzzleType.h"

namespace Quorrel {

/// The one level controller. For now it holds what the analytics context reads of the running
/// level; the level flow grows around these fields.
class GameCtrl {
  public:
    static GameCtrl& Instance();

    /// Back to no level ever started.
    void Init();

    /// The running or last level: the regular level number or the daily level's row id.
    int PlayingLevelId = 0;
    /// Kept after the level ends until the next start.
    PuzzleType PlayingType = PuzzleType::None;
    /// A level runs.
    bool isGaming = false;

  private:
    GameCtrl() = default;
};

}  // namespace Quorrel
