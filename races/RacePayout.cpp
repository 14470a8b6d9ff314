/*
 * Builds the player's room identity from the stored profile and pays out a place: rewards are
 * granted first, then tallied into the event, which is raised once.
 */
#include "races/RacePayout.h"

#include "events/RewardGrant.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

RaceSelf RacePayout::Self() {
    auto& data = DataMng::Instance();
    return {data.PlayerData.Id(), data.AvatarData.AvatarName, data.AvatarData.AvatarIndex};
}

int RacePayout::Pay(const std::vector<RewardData>& rewards, int rank, RankPayoutTrackEvent& paid) {
    RewardGrant::Grant(rewards);
    int coins = 0;
    paid.Rank = rank;
    for (const auto& r : rewards) {
        // coins sums Cash from zero on its own: Cash 50 and Cash 30 return 80.
        if (r.type == RewardType::Cash) paid.RewardCash += r.count, coins += r.count;
        if (r.type == RewardType::Hint) paid.HintNum += r.count;
        if (r.type == RewardType::Grid) paid.GridNum += r.count;
        if (r.type == RewardType::Shuffle) paid.ShuffleNum += r.count;
    }
    paid.Trigger();
    return coins;
}

}  // namespace Quorrel
