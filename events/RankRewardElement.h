/*
 * Turns the text cells of one table row into the integer rewards for the ranks MinRank to MaxRank.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// The league rewards of a range of ranks.
class RankRewardElement : public Vastrel::ElementBase {
  public:
    // Cells gets the row's strings but no header from here, so keep the order of these reads
    // unless Cells is known not to depend on it.
    explicit RankRewardElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        MinRank = cells.Int("MinRank");
        MaxRank = cells.Int("MaxRank");
        CashNum = cells.Int("CashNum");
        HintNum = cells.Int("HintNum");
        ShuffleNum = cells.Int("ShuffleNum");
        GridNum = cells.Int("GridNum");
        UnlimitedLife = cells.Int("UnlimitedLife");
    }

    int Id = 0;
    int MinRank = 0;
    int MaxRank = 0;
    int CashNum = 0;
    int HintNum = 0;
    int ShuffleNum = 0;
    int GridNum = 0;
    int UnlimitedLife = 0;
};

}  // namespace Quorrel
