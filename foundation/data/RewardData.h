#pragma once

#include "foundation/data/RewardType.h"

namespace Quorrel {

/// One reward of a live event: a kind and a count (minutes for unlimited lives and double score).
class RewardData {
  public:
    RewardType type = RewardType::Cash;
    int count = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("type", type);
        v.field("count", count);
    }
};

}  // namespace Quorrel
