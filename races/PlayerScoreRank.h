#pragma once

#include <vector>

#include "races/PlayerScore.h"

namespace Quorrel {

/// The room of a Zir Oder race with the player's rank in it.
class PlayerScoreRank {
  public:
    std::vector<PlayerScore> playerScores;
    int rank = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("playerScores", playerScores);
        v.field("rank", rank);
    }
};

}  // namespace Quorrel
