/*
 * Turns one row of table text into typed whole numbers, looking each cell up by its column name,
 * so a column renamed in the data has to be renamed here too.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One step of the collect event's ladder: points needed and rewards paid.
class GoldenTileElement : public Vastrel::ElementBase {
  public:
    explicit GoldenTileElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        TargetNum = cells.Int("TargetNum");
        CashNum = cells.Int("CashNum");
        ShuffleNum = cells.Int("ShuffleNum");
        HintNum = cells.Int("HintNum");
        GridNum = cells.Int("GridNum");
        UnlimitedLife = cells.Int("UnlimitedLife");
        Double = cells.Int("Double");
        BoxType = cells.Int("BoxType");
        EventId = cells.Int("EventId");
    }

    // The constructor assigns each of these fields in its body, so the zeros don't outlast
    // construction.
    int Id = 0;
    int TargetNum = 0;
    int CashNum = 0;
    int ShuffleNum = 0;
    int HintNum = 0;
    int GridNum = 0;
    int UnlimitedLife = 0;
    int Double = 0;
    int BoxType = 0;
    int EventId = 0;
};

}  // namespace Quorrel
