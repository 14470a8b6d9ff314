#pragma once

#include <vector>

#include "events/RewardStates.h"
#include "foundation/data/RewardData.h"
#include "ui/SVData.h"

namespace Quorrel {

/// One row of the collect event's ladder: a step with its state and rewards.
class CCProgressRewardItemData : public SVData {
  public:
    RewardStates state = RewardStates::Lock;
    /// The step number, from 1.
    int order = 0;
    int boxType = 0;
    std::vector<RewardData> rewardList;
    /// The top step.
    bool isLast = false;
};

}  // namespace Quorrel
