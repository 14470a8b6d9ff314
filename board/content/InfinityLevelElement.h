#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One place in the endless cycle after the last authored level: which level rows it plays.
class InfinityLevelElement : public Vastrel::ElementBase {
  public:
    explicit InfinityLevelElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Step1Idx = cells.Int("Step1Idx");
        Step2Idx = cells.Int("Step2Idx");
        Step2FailureNum = cells.Text("Step2FailureNum");
        DownTileDiff = cells.Float("DownTileDiff");
        FailNumInLevel = cells.Int("FailNumInLevel");
    }

    int Id = 0;
    int Step1Idx = 0;
    int Step2Idx = 0;
    std::string Step2FailureNum;
    float DownTileDiff = 0;
    int FailNumInLevel = 0;
};

}  // namespace Quorrel
