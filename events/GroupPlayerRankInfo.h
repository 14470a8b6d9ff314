#pragma once

#include <cstdint>
#include <string>

namespace Quorrel {

/// One member of the player's league group as the game server reports it.
class GroupPlayerRankInfo {
  public:
    std::string playerId;
    int score = 0;
    int64_t updateTimestamp = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("playerId", playerId);
        v.field("score", score);
        v.field("updateTimestamp", updateTimestamp);
    }
};

}  // namespace Quorrel
