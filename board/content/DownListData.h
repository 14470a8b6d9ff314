#pragma once

#include <string_view>
#include <vector>

#include "board/content/TileCardData.h"
#include "board/model/Direction.h"

namespace Quorrel {

/// One stack of tiles at one place, fanning out toward its Direction.
struct DownListData {
    int X = 0;
    int Y = 0;
    /// The number of tiles, set once they are read.
    int Blocks = 0;
    Quorrel::Direction Direction = Quorrel::Direction::None;
    /// Bottom tile first, top tile last.
    std::vector<TileCardData> AllTiles;

    /// Reads the stack's tiles from its type list ("4%4%4"); X, Y and Direction must be set
    /// before. Throws StageTextError (without level or item, which the stage adds) when a
    /// piece is not a whole number.
    void SetValue(std::string_view sValue);
};

}  // namespace Quorrel
