#pragma once

#include <string>
#include <vector>

#include "races/RaceRankItemData.h"

namespace Quorrel {

/// Where the player stood before the suns of the level just won, worked out from the room
/// table after the level's upload: the place the level-clear panel climbs from.
struct RaceRankUp {
    bool found = false;
    /// The player's place now and before the level.
    int rankTo = 0;
    int rankFrom = 0;
    /// The score drawn at the old place.
    int scoreFrom = 0;
    /// Places from rankTo to rankFrom, both included, when the player climbed; else empty.
    std::vector<int> movedRanks;

    bool climbed() const { return !movedRanks.empty(); }

    /// `savedScore` is the race's own count; a table whose row for the player holds another
    /// score has not heard of this level yet, and no climb is worked out from it. A rival with
    /// the old score counts as ahead only when it scored earlier.
    static RaceRankUp Compute(const std::vector<const RaceRankItemData*>& table, int savedScore,
                              const std::string& ownId, int gained);
};

}  // namespace Quorrel
