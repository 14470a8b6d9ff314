/*
 * Reconstructs the player's earlier place by taking the gained points off the current score and
 * counting the rivals who would stand ahead of it.
 */
#include "races/RaceRankUp.h"

namespace Quorrel {

RaceRankUp RaceRankUp::Compute(const std::vector<const RaceRankItemData*>& table, int savedScore,
                               const std::string& ownId, int gained) {
    RaceRankUp up;
    const RaceRankItemData* own = nullptr;
    for (const auto* r : table)
        if (r && r->playerId == ownId) own = r;
    if (!own) return up;
    up.found = true;
    up.rankTo = up.rankFrom = own->rank;
    up.scoreFrom = own->score - gained;
    if (gained <= 0 || own->score != savedScore) return up;
    int ahead = 0;
    for (const auto* r : table) {
        if (!r || r == own) continue;
        if (r->score > up.scoreFrom || (r->score == up.scoreFrom && r->scoreTime < own->scoreTime)) ++ahead;
    }
    // Example: now first with 30 after gaining 10, against rivals at 25 and 22. Both beat 20, so
    // rankFrom is 3 and movedRanks is 1, 2, 3.
    up.rankFrom = 1 + ahead;
    if (own->rank < up.rankFrom)
        for (int rank = own->rank; rank <= up.rankFrom; ++rank) up.movedRanks.push_back(rank);
    return up;
}

}  // namespace Quorrel
