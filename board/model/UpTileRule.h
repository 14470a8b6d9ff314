#pragma once

#include <vector>

namespace Quorrel {

class BoardTile;
class LevelBoard;

/// The free-tile twin of the stack rule: finds the tiles a tap on a free tile will bring into
/// view and changes nothing.
class UpTileRule {
  public:
    explicit UpTileRule(LevelBoard& level) : level(level) {}

    /// Runs with the tapped tile still on the board and its cover links intact.
    void Execute(BoardTile& clickTile);
    void Prepare();

    BoardTile* clickTile = nullptr;
    std::vector<BoardTile*> upTiles;
    std::vector<BoardTile*> downTiles;
    /// The tiles below the tapped one that cannot be seen now and could be without it.
    std::vector<BoardTile*> revealed;

  private:
    LevelBoard& level;
};

}  // namespace Quorrel
