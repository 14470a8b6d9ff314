#pragma once

namespace Quorrel {

class LevelDiffData;

/// The pure arithmetic of the difficulty adaptation: the stack difficulty a player's record
/// gives a level, and one step of the player's adjustment. The game's adaptor feeds it the
/// saved record; the level checks feed it a new player's.
class LevelDiffRule {
  public:
    /// `diff` moved by `change`, kept within 0 and the largest adjustment.
    static int ChangeDiff(int diff, int change);
    /// The difficulty `data` gives a level whose row's DownTileDiff is `downTileDiff`: 0.1 per
    /// adjustment step, in single precision; a new player's record gives the top of the range.
    static float DownTileDifficulty(float downTileDiff, const LevelDiffData& data);
};

}  // namespace Quorrel
