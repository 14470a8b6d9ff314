/*
 * Pays rewards into the player record: the list overload hands its entries to the single one,
 * which picks wallet or tool by kind.
 */
#include "events/RewardGrant.h"

#include "foundation/data/DataMng.h"
#include "foundation/data/ItemType.h"

namespace Quorrel {

void RewardGrant::Grant(const std::vector<RewardData>& rewards) {
    for (const auto& r : rewards) Grant(r);
}

void RewardGrant::Grant(const RewardData& reward) {
    auto& player = DataMng::Instance().PlayerData;
    if (reward.type == RewardType::Cash) {
        player.addCash(reward.count, true);
        return;
    }
    // Kinds outside this range are dropped silently, so the cast below sees only tool kinds.
    if (reward.type < RewardType::Hint || reward.type > RewardType::DoubleScore) return;
    player.addItemNum(static_cast<ItemType>(int(reward.type) - 1), reward.count);
}

}  // namespace Quorrel
