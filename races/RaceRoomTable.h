#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/data/RewardData.h"
#include "races/PlayerScore.h"
#include "races/RaceRankItemData.h"

namespace Quorrel {

/// The draws a new rival's avatar and name come from, each given the values the room's rows
/// already hold so it can avoid them.
struct RaceRivalDraws {
    std::function<int(const std::set<int>&)> avatar;
    std::function<std::string(const std::set<std::string>&)> name;
};

/// Who the player is in a room: the server id and the profile's name and picture.
struct RaceSelf {
    std::string playerId;
    std::string name;
    int avatarIndex = 0;
};

/// The player's place after a rebuild; `found` false when the server left the player out.
struct RaceStanding {
    bool found = false;
    int rank = 0;
    int score = 0;
};

/// The room table both races keep: rebuilt from the server's member list, rivals keeping their
/// drawn name and picture for as long as they stay in the room.
class RaceRoomTable {
  public:
    using Prize = std::function<std::vector<RewardData>(int rank)>;

    /// Ranks the members (more first, the earlier `time` first on a tie), drops the rows of
    /// members who left, adds a row with drawn looks for each newcomer and rewrites every row's
    /// score, rank, prize and, for the player's own row, the profile. An empty list is ignored.
    template <class Row>
    static RaceStanding Rebuild(std::vector<Row>& rows, std::vector<PlayerScore> scores, const RaceSelf& self,
                                const Prize& prize, const RaceRivalDraws& draws) {
        RaceStanding standing;
        if (scores.empty()) return standing;
        Rank(scores);
        std::erase_if(rows, [&](const Row& r) { return !Listed(scores, r.playerId); });
        for (size_t i = 0; i < scores.size(); ++i) {
            const PlayerScore& member = scores[i];
            auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return !r.playerId.empty() && r.playerId == member.playerId;
            });
            if (it == rows.end()) {
                Row added;
                added.playerId = member.playerId;
                added.avatarImageIndex = draws.avatar(CrowdedAvatars(rows));
                added.playerName = draws.name(Names(rows));
                rows.push_back(added);
                it = rows.end() - 1;
            }
            Fill(*it, member, static_cast<int>(i) + 1, self, prize);
            if (it->isSelf) standing = {true, it->rank, it->score};
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.scoreTime < b.scoreTime;
        });
        return standing;
    }

    /// The row of `playerId`, or null.
    template <class Row>
    static Row* OwnRow(std::vector<Row>& rows, const std::string& playerId) {
        auto it =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.playerId == playerId; });
        return it == rows.end() ? nullptr : &*it;
    }
    /// The profile on the player's own row: its name, or "YOU" while it has none, and picture.
    static void ShowProfile(RaceRankItemData& row, const RaceSelf& self);

  private:
    static void Rank(std::vector<PlayerScore>& scores);
    static bool Listed(const std::vector<PlayerScore>& scores, const std::string& playerId);
    /// Pictures that five or more rows already show.
    static std::set<int> CrowdedAvatars(const std::vector<RaceRankItemData*>& rows);
    static std::set<std::string> Names(const std::vector<RaceRankItemData*>& rows);
    static void Fill(RaceRankItemData& row, const PlayerScore& member, int rank, const RaceSelf& self,
                     const Prize& prize);

    template <class Row>
    static std::vector<RaceRankItemData*> View(std::vector<Row>& rows) {
        std::vector<RaceRankItemData*> view;
        for (auto& r : rows) view.push_back(&r);
        return view;
    }
    template <class Row>
    static std::set<int> CrowdedAvatars(std::vector<Row>& rows) {
        return CrowdedAvatars(View(rows));
    }
    template <class Row>
    static std::set<std::string> Names(std::vector<Row>& rows) {
        return Names(View(rows));
    }
};

}  // namespace Quorrel
