/*
 * Holds what a table row needs to draw itself and passes it, base fields first, to whichever
 * visitor is given.
 */
#pragma once

#include <string>
#include <vector>

#include "events/GroupPlayerRankInfo.h"
#include "events/RankType.h"
#include "foundation/data/RewardData.h"
#include "ui/SVData.h"

namespace Quorrel {

/// One row of the league's group table, saved inside RankData.RankList.
class RankItemData : public SVData {
  public:
    GroupPlayerRankInfo RankInfo;
    RankType ActivityType = RankType::None;
    bool isSelf = false;
    // Places count from 1; at 0, the default, RankItem hides its rank node.
    int PlayerRank = 0;
    std::string PlayerName;
    int AvatarImageIndex = 0;
    std::vector<RewardData> rewardList;

    template <class V>
    void jsonFields(V& v) {
        SVData::jsonFields(v);
        // Each string names its field to the visitor, separately from the C++ member name.
        v.field("RankInfo", RankInfo);
        v.field("ActivityType", ActivityType);
        v.field("isSelf", isSelf);
        v.field("PlayerRank", PlayerRank);
        v.field("PlayerName", PlayerName);
        v.field("AvatarImageIndex", AvatarImageIndex);
        v.field("rewardList", rewardList);
    }
};

}  // namespace Quorrel
