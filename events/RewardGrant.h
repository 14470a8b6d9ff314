#pragma once

#include <vector>

#include "foundation/data/RewardData.h"

namespace Quorrel {

/// The one rule by which every live event pays a reward list: entry by entry, coins to the
/// wallet, every other kind to the tool of that kind minus one (minutes for the two boosts).
/// It saves the player record and shows nothing.
class RewardGrant {
  public:
    static void Grant(const std::vector<RewardData>& rewards);
    static void Grant(const RewardData& reward);
};

}  // namespace Quorrel
