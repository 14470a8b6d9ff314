/*
 * Turns one text row into typed fields, looking each cell up by its column name.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One possible daily-bonus reward with its weight and its coin-balance band.
class DailyBonusElement : public Vastrel::ElementBase {
  public:
    explicit DailyBonusElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Weight = cells.Int("Weight");
        Type = cells.Int("Type");
        Reward = cells.Float("Reward");
        HintRatioConditionFrom = cells.Float("HintRatioConditionFrom");
        HintRatioConditionTo = cells.Float("HintRatioConditionTo");
    }

    int Id = 0;
    int Weight = 0;
    // 0 is coins; 1 to 5 are items, granted as ItemType 0 to 4.
    int Type = 0;
    // Multiplied by the cash unit for coins, a plain item count otherwise.
    float Reward = 0;
    // Both bounds count in cash units; this one is exclusive, the upper one inclusive.
    float HintRatioConditionFrom = 0;
    float HintRatioConditionTo = 0;
};

}  // namespace Quorrel
