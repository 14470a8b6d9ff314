#pragma once

#include <vector>

#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/data/RewardData.h"
#include "races/RaceRoomTable.h"

namespace Quorrel {

/// What both room races do with the player: the profile as a room member, and the payout of a
/// place.
class RacePayout {
  public:
    /// The player's server id with the profile's name and picture.
    static RaceSelf Self();
    /// Grants `rewards` in order and raises `paid` with the counts per kind and the player's
    /// `rank`; returns the coins granted.
    static int Pay(const std::vector<RewardData>& rewards, int rank, RankPayoutTrackEvent& paid);
};

}  // namespace Quorrel
