// Where the player stood before the level just won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "races/RaceRankUp.h"

namespace {

using Quorrel::RaceRankItemData;
using Quorrel::RaceRankUp;

struct Row {
    const char* id;
    int score;
    int time;
};

// Ranks are handed out by position, so callers list the rows best first. The saved total travels
// beside the table and may differ from the own row's score.
RaceRankUp compute(const std::vector<Row>& rows, int saved, int gained) {
    std::vector<RaceRankItemData> table;
    for (size_t i = 0; i < rows.size(); ++i) {
        RaceRankItemData d;
        d.playerId = rows[i].id;
        d.score = rows[i].score;
        d.scoreTime = rows[i].time;
        d.rank = int(i) + 1;
        table.push_back(d);
    }
    // The pointers are taken in a second pass because push_back may move the elements while the
    // table grows.
    std::vector<const RaceRankItemData*> view;
    for (const auto& d : table) view.push_back(&d);
    return RaceRankUp::Compute(view, saved, "me", gained);
}

TEST(RaceRankUp, TheClimbStartsAtTheOldPlaceAndMovesEveryPlaceBetween) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int saved, gained;
        int from, scoreFrom;
        std::vector<int> moved;
    };
    // In the first case the own 15 includes the 6 just won, so the climb starts at 9. Both 12 and
    // 10 beat that, which puts the start at 4th and lists ranks 2 to 4. In the stale case the own
    // row still says 9 while 15 is saved, so no rank moves and the start score is 9 - 6 = 3.
    const std::vector<Case> cases{
        {"4th to 2nd", {{"a", 20, 1}, {"me", 15, 9}, {"b", 12, 2}, {"c", 10, 3}}, 15, 6, 4, 9, {2, 3, 4}},
        {"no climb", {{"a", 20, 1}, {"me", 15, 9}, {"b", 8, 2}}, 15, 3, 2, 12, {}},
        {"a tie ahead only when earlier", {{"a", 20, 1}, {"me", 15, 9}, {"b", 9, 20}}, 15, 6, 2, 9, {}},
        {"a tie scored earlier is ahead", {{"me", 15, 9}, {"b", 9, 2}}, 15, 6, 2, 9, {1, 2}},
        {"stale table", {{"a", 20, 1}, {"me", 9, 9}, {"b", 12, 2}}, 15, 6, 2, 3, {}},
        {"nothing won", {{"a", 20, 1}, {"me", 15, 9}}, 15, 0, 2, 15, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RaceRankUp up = compute(c.rows, c.saved, c.gained);
        ASSERT_TRUE(up.found);
        EXPECT_EQ(up.rankFrom, c.from);
        EXPECT_EQ(up.scoreFrom, c.scoreFrom);
        EXPECT_EQ(up.movedRanks, c.moved);
    }
}

TEST(RaceRankUp, WithoutTheOwnRowThereIsNothingToShow) {
    EXPECT_FALSE(compute({{"a", 20, 1}, {"b", 10, 2}}, 15, 6).found);
}

}  // namespace
