#pragma once

#include <vector>

#include "board/content/TileCardData.h"

namespace Quorrel {

/// One layer of free tiles; its ID is its index in the stage's layer list, layer 0 lies lowest.
struct UpLayerData {
    int ID = 0;
    /// In the order of the stage text.
    std::vector<TileCardData> AllTiles;
};

}  // namespace Quorrel
