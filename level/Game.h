#pragma once

#include "board/model/LevelStat.h"

namespace Quorrel {

/// The running level's own objects, made once with the level controller and refreshed at
/// every level's board start.
class Game {
  public:
    /// The board has started: the tap statistics count from here.
    void Begin() { levelStat.Begin(); }

    LevelStat levelStat;
};

}  // namespace Quorrel
