#pragma once

#include "board/model/Direction.h"

namespace Quorrel {

/// One tile of the level model. X and Y count half tiles. A free tile's Layer is its layer and
/// its Direction is None; a stack tile's Layer is its position in the stack (0 = bottom) and it
/// carries its stack's X, Y and Direction.
struct TileCardData {
    int Layer = 0;
    int X = 0;
    int Y = 0;
    int Type = 0;
    Quorrel::Direction Direction = Quorrel::Direction::None;

    bool operator==(const TileCardData&) const = default;
};

}  // namespace Quorrel
