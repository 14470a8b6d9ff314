#pragma once

namespace Quorrel {

class LevelStat;

/// The running level's own objects as the level controller sees them.
class Game {
  public:
    /// The tap statistics of the board the game is playing, or null between levels.
    const LevelStat* levelStat() const;
};

}  // namespace Quorrel
