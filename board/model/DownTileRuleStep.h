#pragma once

#include <vector>

namespace Quorrel {

class BoardTile;
class LevelBoard;

/// One application of the stack rule to one tapped stack tile: ranks the types hidden in the
/// stacks by the taps each would need to complete a triple, picks one by the difficulty and
/// gives it to the stack tile the tap uncovers by exchanging types with a hidden tile. Lives
/// only during the tap; the tapped tile is in the tray and still on the board.
class DownTileRuleStep {
  public:
    explicit DownTileRuleStep(LevelBoard& level) : level(level) {}

    void Execute(BoardTile& clickTile, float difficulty);
    /// Takes the board's lists and a copy of the tray, without the triple the tap completed.
    void Prepare();
    /// The chosen type: the candidates sorted by taps needed (stable), index n × d in float.
    int SelectAlgorithm(float difficulty);
    /// The taps needed, after taking the uncovered tile, to gather the rest of a triple of `type`.
    int CalcRemoveStepNumByType(int type);
    /// The covered stack tiles, in the board's stack order.
    std::vector<BoardTile*> GetHiddenTiles() const;
    void SwapTileType(int selectedType);

    BoardTile* clickTile = nullptr;
    BoardTile* nextTile = nullptr;
    std::vector<BoardTile*> upTiles;
    std::vector<BoardTile*> downTiles;
    std::vector<BoardTile*> barTiles;
    std::vector<std::vector<BoardTile*>> magnetTiles;
    std::vector<BoardTile*> hiddenTiles;

  private:
    LevelBoard& level;
};

}  // namespace Quorrel
