#pragma once

#include "board/model/TilePos.h"

namespace Quorrel {

class BoardTile;

/// A board or tray tile as the solver handles it: the tile, where it sits and the solver's mark.
class AIMatchTileWrap {
  public:
    explicit AIMatchTileWrap(BoardTile* tile, Quorrel::TilePos pos = Quorrel::TilePos::Up)
        : MatchTile(tile), TilePos(pos) {}

    BoardTile* MatchTile = nullptr;
    bool IsSelected = false;
    Quorrel::TilePos TilePos = Quorrel::TilePos::Up;
};

}  // namespace Quorrel
