#pragma once

#include <string>

namespace Quorrel {

/// One member of a race room as the game server reports it; only the order of `time` counts.
class PlayerScore {
  public:
    std::string playerId;
    int score = 0;
    int time = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("playerId", playerId);
        v.field("score", score);
        v.field("time", time);
    }
};

}  // namespace Quorrel
