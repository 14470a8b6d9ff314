/*
 * Turns one table row of text cells into typed fields by column name, for GuideLogic to search.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One tutorial step: its tutorial, number, trigger level, tool and overlay text.
class GuideElement : public Vastrel::ElementBase {
  public:
    explicit GuideElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Type = cells.Int("Type");
        Step = cells.Int("Step");
        TriggerType = cells.Int("TriggerType");
        LevelId = cells.Int("LevelId");
        ItemUnlock = cells.Text("ItemUnlock");
        GuideUIType = cells.Int("GuideUIType");
        Desc = cells.Text("Desc");
    }

    int Id = 0;
    // GuideLogic casts this to GuideType, so the numbers must agree with that enum.
    int Type = 0;
    int Step = 0;
    // GuideLogic::Check starts tutorials only from rows holding 1 here.
    int TriggerType = 0;
    int LevelId = 0;
    std::string ItemUnlock;
    int GuideUIType = 0;
    std::string Desc;
};

}  // namespace Quorrel
