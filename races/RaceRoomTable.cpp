/*
 * Holds the steps of Rebuild that do not depend on the row type: ordering the server's members,
 * telling who left, collecting the looks already in use for the draws, and writing each member's
 * row.
 */
#include "races/RaceRoomTable.h"

#include <map>

namespace Quorrel {

namespace {

constexpr int kRowsPerAvatar = 5;

}  // namespace

void RaceRoomTable::Rank(std::vector<PlayerScore>& scores) {
    // The stable sort keeps the server's order for members equal in both score and time.
    std::stable_sort(scores.begin(), scores.end(), [](const PlayerScore& a, const PlayerScore& b) {
        return a.score != b.score ? a.score > b.score : a.time < b.time;
    });
}

bool RaceRoomTable::Listed(const std::vector<PlayerScore>& scores, const std::string& playerId) {
    return std::any_of(scores.begin(), scores.end(),
                       [&](const PlayerScore& s) { return s.playerId == playerId; });
}

std::set<int> RaceRoomTable::CrowdedAvatars(const std::vector<RaceRankItemData*>& rows) {
    std::map<int, int> uses;
    // The player's own row counts too. A picture on four rows can still be drawn; on five it is
    // crowded.
    for (const auto* r : rows) ++uses[r->avatarImageIndex];
    std::set<int> crowded;
    for (const auto& [index, count] : uses)
        if (count >= kRowsPerAvatar) crowded.insert(index);
    return crowded;
}

std::set<std::string> RaceRoomTable::Names(const std::vector<RaceRankItemData*>& rows) {
    std::set<std::string> names;
    for (const auto* r : rows) names.insert(r->playerName);
    return names;
}

void RaceRoomTable::Fill(RaceRankItemData& row, const PlayerScore& member, int rank, const RaceSelf& self,
                         const Prize& prize) {
    row.score = member.score;
    row.scoreTime = member.time;
    row.isSelf = member.playerId == self.playerId;
    row.rank = rank;
    // isSelf must be set before this. A rival's drawn name and picture are left untouched.
    if (row.isSelf) ShowProfile(row, self);
    row.rewardList = prize(rank);
}

void RaceRoomTable::ShowProfile(RaceRankItemData& row, const RaceSelf& self) {
    row.playerName = self.name.empty() ? "YOU" : self.name;
    row.avatarImageIndex = self.avatarIndex;
}

}  // namespace Quorrel
