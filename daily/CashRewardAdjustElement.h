#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// A coin-reward correction for balances up to a threshold in coin units.
class CashRewardAdjustElement : public Vastrel::ElementBase {
  public:
    explicit CashRewardAdjustElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        HintRatio = cells.Int("HintRatio");
        RewardRatio = cells.Float("RewardRatio");
    }

    int Id = 0;
    int HintRatio = 0;
    float RewardRatio = 0;
};

}  // namespace Quorrel
