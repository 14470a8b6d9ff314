#pragma once

#include <string>
#include <vector>

#include "foundation/data/RewardData.h"
#include "ui/SVData.h"

namespace Quorrel {

/// One row of a room-race table: the fields both races keep per room member.
class RaceRankItemData : public SVData {
  public:
    std::string playerId;
    int score = 0;
    int scoreTime = 0;
    bool isSelf = false;
    int rank = 0;
    std::string playerName;
    int avatarImageIndex = 0;
    std::vector<RewardData> rewardList;

    template <class V>
    void jsonFields(V& v) {
        SVData::jsonFields(v);
        v.field("playerId", playerId);
        v.field("score", score);
        v.field("scoreTime", scoreTime);
        v.field("isSelf", isSelf);
        v.field("rank", rank);
        v.field("playerName", playerName);
        v.field("avatarImageIndex", avatarImageIndex);
        v.field("rewardList", rewardList);
    }
};

}  // namespace Quorrel
