#pragma once

#include <limits>

namespace Quorrel {

class BoardTile;
class LevelBoard;

/// The stack rule: each tap on a stack tile gives the tile it uncovers a type chosen by the
/// board's difficulty, from the types still hidden in the stacks. The set of types on the
/// board never changes, only which hidden tile carries which.
class DownTileRule {
  public:
    /// Runs with the tapped tile already in the tray and still on the board. `downFinishRate`
    /// (the share of the stage's stack tiles gone) is read only with IsAdjustHalf.
    void Execute(LevelBoard& level, BoardTile& clickTile,
                 float downFinishRate = std::numeric_limits<float>::quiet_NaN());
    /// The board's difficulty, moved 0.2 toward the stage's progress with IsAdjustHalf; a rate
    /// that is not a number (a stage without stacks) counts as not below one half.
    static float getDifficulty(const LevelBoard& level, float downFinishRate);
};

}  // namespace Quorrel
