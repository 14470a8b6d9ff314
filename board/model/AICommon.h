#pragma once

#include <unordered_set>

namespace Quorrel {

class BoardTile;

/// The tray constants the solver and the statistics share, and how deep a tile lies: the tiles
/// that must leave the board before it can be taken.
class AICommon {
  public:
    /// Tray capacity as the solver sees it.
    static constexpr int MaxBarTileNum = 7;
    /// Tiles per match.
    static constexpr int RemoveNum = 3;

    /// The tile and every tile lying on it, directly or through others, each once.
    static std::unordered_set<BoardTile*> CalcPathTiles(BoardTile& tile);
    /// How many taps it takes to reach and take the tile, itself included.
    static int CalcStepNum(BoardTile& tile);
};

}  // namespace Quorrel
