#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/AIMatchTileWrap.h"
#include "board/solver/Solution.h"

namespace Quorrel {

class LevelBoard;

/// Decides the next tap on one level board: a depth-first search through simulated taps for
/// the shortest sequence that completes a triple within the tray's seven slots, then either its
/// first tap or, when that triple would come too early for the target tray fill and a stack
/// still hides tiles, a ranked stack tile. One object per decision; it reads the board and
/// changes nothing on it, so any number of solvers may run on their own boards at once.
///
/// The search is exhaustive and its ties are decided by list order, which every undo changes
/// (an undone tap goes to the end of its list); the speed comes from flags and reused buffers
/// only, so the answers are those of the plain list-scanning search.
class AISolver {
  public:
    /// `onlySeeBrightTile` (AIConfig.IsOnlySeeBrightTile) leaves free tiles whose face cannot be
    /// seen out of the snapshot. The board must outlive the solver and stay as it is meanwhile.
    explicit AISolver(const LevelBoard& board, bool onlySeeBrightTile = false);
    AISolver(const AISolver&) = delete;
    AISolver& operator=(const AISolver&) = delete;

    /// The tile to tap next (its MatchTile is the board's tile), or none when the solver gives
    /// up. `expectedBarTileNum` is the tray fill a triple should wait for.
    std::optional<AIMatchTileWrap> Solve(int expectedBarTileNum);
    /// The current stage has no tile left on the board.
    bool IsFinish();

    /// For tools that must bound a decision: the most search nodes one Solve may visit. Unset,
    /// the search runs to its end, as the game and the level checks always do.
    std::optional<int64_t> nodeBudget;
    /// The last Solve stopped at the budget and answered from the best found by then.
    bool BudgetEnded() const { return budgetEnded; }
    /// Search nodes the last Solve visited.
    int64_t Nodes() const { return nodes; }

    /// Every free tile of the stage, covered or not, in board order.
    std::vector<AIMatchTileWrap*> upTiles;
    /// Every stack tile of the stage.
    std::vector<AIMatchTileWrap*> downTiles;
    /// The simulated tray: the waiting tray tiles, then the simulated taps.
    std::vector<AIMatchTileWrap*> barTiles;
    Solution bestSolution{barTiles};

  private:
    /// What the search asks of a tile, read once from the board at the snapshot.
    struct TileFacts {
        int type = 0;
        /// Dense index of the type, for the tray's counts.
        int typeIndex = 0;
        int downCount = 0;
        int layer = 0;
        /// A stack tile nothing lies on.
        bool open = false;
        /// The snapshot's free tiles lying on this free tile: [coverBegin, coverEnd) of covers.
        int coverBegin = 0;
        int coverEnd = 0;
    };

    void TakeSnapshot();
    void BackTrace(int step);
    bool IsFindSolution() const { return triples > 0; }
    void RecordBestSolution(int step);
    /// The candidate taps in the search's order, into the buffer of `depth`.
    const std::vector<AIMatchTileWrap*>& GetCanClickTiles(int depth);
    void MoveToBar(AIMatchTileWrap& tile);
    void MoveBackFromBar(AIMatchTileWrap& tile);
    bool IsDownTilesAllCanClick() const;
    AIMatchTileWrap* SelectBestDownTile();
    int CountTypeNum(int type, int stepNum) const;

    /// The search keeps the two board lists as chains through the entries, so a tap and its undo
    /// cost no scan; the lists are written back from them once the search is over.
    struct Chain {
        int head = -1;
        int tail = -1;
    };
    void unlink(Chain& chain, int i);
    void append(Chain& chain, int i);
    void writeBack(const Chain& chain, std::vector<AIMatchTileWrap*>& list);

    int indexOf(const AIMatchTileWrap* t) const { return int(t - entries.data()); }
    const TileFacts& facts(const AIMatchTileWrap* t) const { return info[size_t(indexOf(t))]; }
    bool covered(const TileFacts& f) const;

    const LevelBoard& board;
    bool onlySeeBrightTile;
    std::vector<AIMatchTileWrap> entries;
    std::vector<TileFacts> info;
    std::vector<int> covers;
    std::vector<int> next;
    std::vector<int> prev;
    Chain upChain;
    Chain downChain;
    /// Tray tiles per type index, and how many types reach a triple.
    std::vector<int> barCount;
    int triples = 0;
    std::vector<std::vector<AIMatchTileWrap*>> buffers;
    int64_t nodes = 0;
    bool budgetEnded = false;
};

}  // namespace Quorrel
