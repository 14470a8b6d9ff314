#pragma once

#include "engine/core/Math.h"

namespace Quorrel {

/// The tile constants the board draws with. The scene component that also carries the tile
/// pictures and backgrounds builds on these.
class MonoUtils {
  public:
    /// The type of a golden tile.
    static constexpr int goldenType = 256;
    /// How many steps a golden tile counts down on the board.
    static constexpr int goldenStepMax = 4;
    /// The type of a collect tile.
    static constexpr int collectType = 257;

    /// One tile on the board, in pixels.
    engine::Vec2 TileSize{132, 130};
    /// How far each tile of a stack is shifted from the one below toward the stack's side.
    float DisCard = 10;
};

}  // namespace Quorrel
