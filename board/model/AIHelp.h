#pragma once

#include <vector>

#include "board/model/AIMatchTileWrap.h"

namespace Quorrel {

class LevelBoard;

/// Snapshots of a level board for the solver and the statistics: its free tiles, its stack tiles
/// and the tray tiles still waiting for partners, each wrapped with where it sits.
class AIHelp {
  public:
    /// The free tiles in board order; with `onlySeeBrightTile` (AIConfig.IsOnlySeeBrightTile)
    /// only those whose face can be seen.
    static std::vector<AIMatchTileWrap> GetUpTiles(const LevelBoard& board, bool onlySeeBrightTile = false);
    /// Every stack tile, covered or not.
    static std::vector<AIMatchTileWrap> GetDownTiles(const LevelBoard& board);
    /// The tray tiles in slot order, without any type that has a complete triple in the tray.
    static std::vector<AIMatchTileWrap> GetBarTiles(const LevelBoard& board);
    /// How many tiles GetBarTiles gives, without making them: the statistics count every pick.
    static int CountBarTiles(const LevelBoard& board);
};

}  // namespace Quorrel
