/*
 * Turns one table row's text cells into typed fields, once, in the constructor. The fields stay
 * writable because rows are also edited later: ChapterLogic refills one element as its working
 * row, and the re-typing replaces stage texts in the table's rows.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One authored level: the texts and seed lists of its two stages and its difficulty figures.
class LevelElement : public Vastrel::ElementBase {
  public:
    explicit LevelElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Step1Content = cells.Text("Step1Content");
        Step1Seed = cells.Text("Step1Seed");
        Step1ShapeId = cells.Int("Step1ShapeId");
        Step2Content = cells.Text("Step2Content");
        Step2Seed = cells.Text("Step2Seed");
        Step2ShapeId = cells.Int("Step2ShapeId");
        Step2AdInterval = cells.Int("Step2AdInterval");
        Step2FailureNum = cells.Text("Step2FailureNum");
        DownTileDiff = cells.Float("DownTileDiff");
        FailNumInLevel = cells.Int("FailNumInLevel");
        LumettaId = cells.Text("LumettaId");
    }

    int Id = 0;
    std::string Step1Content;
    // Comma-separated pairs of tray size and seed, such as "7|12,6|30", as LevelBySeed reads them;
    // empty means the stage isn't re-typed.
    std::string Step1Seed;
    int Step1ShapeId = 0;
    std::string Step2Content;
    std::string Step2Seed;
    int Step2ShapeId = 0;
    int Step2AdInterval = 0;
    std::string Step2FailureNum;
    float DownTileDiff = 0;
    int FailNumInLevel = 0;
    std::string LumettaId;
};

}  // namespace Quorrel
