#pragma once

#include "foundation/tracking/LevelKind.h"
#include "level/PuzzleType.h"

namespace Quorrel {

/// The kind of the running level, as the rules of other features ask for it.
class GameUtils {
  public:
    /// The level controller's PlayingType, also after the level ended.
    static PuzzleType GetRunningPuzzleType();
    /// The kind of the running level while one runs, else None.
    static LevelKind GetLevelKind();
    /// The running level's signed number is below the player's level; callers test the kind first.
    static bool IsRegularReplay();
};

}  // namespace Quorrel
