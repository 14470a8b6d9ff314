#pragma once

#include <vector>

#include "board/model/AIMatchTileWrap.h"

namespace Quorrel {

/// The best tap sequence one solver search has found: its length and its taps, beside the
/// search's simulated tray, which it reads as the search leaves it.
class Solution {
  public:
    /// The Step of a solution that has found nothing yet.
    static constexpr int MaxStepNum = 10000;

    /// `barTiles` is the solver's own tray list and must outlive the solution.
    explicit Solution(const std::vector<AIMatchTileWrap*>& barTiles) : barTiles(&barTiles) {}

    int Step = MaxStepNum;
    /// The taps in the order they are made; replaced whole on every improvement.
    std::vector<AIMatchTileWrap*> TouchTiles;
    const std::vector<AIMatchTileWrap*>* barTiles;

    bool IsFindSolution() const { return Step != MaxStepNum; }
    /// The first tap belongs to the triple its sequence completes: with the snapshot tray, the
    /// taps hold more than two tiles of the first tap's type.
    bool IsFirstTouchSame() const;
};

}  // namespace Quorrel
