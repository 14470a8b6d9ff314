/*
 * Checks how a room's member list is merged into the rows already on show, and how looks are drawn
 * for newcomers. Rebuild works on the same row vector from call to call, so a rival's name
 * survives because its old row is found again by player id. The draws are replaced by a recorder
 * that returns predictable names and keeps the sets it was given, which lets the tests see what
 * counted as taken. The last test runs the real avatar draw instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "races/RaceDraws.h"
#include "races/RaceRoomTable.h"
#include "races/VadEridItemData.h"

namespace {

using Quorrel::PlayerScore;
using Quorrel::RaceRoomTable;
using Quorrel::VadEridItemData;

/// Draws that hand out numbered looks and remember what they were told was taken.
struct CountingDraws {
    // Counts name draws only; the avatar callback leaves it alone and hands out picture 1 each
    // time.
    int drawn = 0;
    std::vector<std::set<int>> avatarsTaken;
    std::vector<std::set<std::string>> namesTaken;
    // Both callbacks capture this, so the recorder has to outlive the draws it returns.
    Quorrel::RaceRivalDraws draws() {
        return {[this](const std::set<int>& used) {
                    avatarsTaken.push_back(used);
                    return 1;
                },
                [this](const std::set<std::string>& used) {
                    namesTaken.push_back(used);
                    return "rival" + std::to_string(++drawn);
                }};
    }
};

std::vector<Quorrel::RewardData> prize(int rank) {
    return rank == 1 ? std::vector<Quorrel::RewardData>{{Quorrel::RewardType::Cash, 150}}
                     : std::vector<Quorrel::RewardData>{};
}

TEST(RaceRoomTable, RivalsKeepTheirLooksWhileTheyStayAndLeaversLoseTheirRow) {
    CountingDraws fake;
    std::vector<VadEridItemData> rows;
    const Quorrel::RaceSelf self{"me", "", 7};
    // a and me tie at 3 points, and me goes first because time 2 is earlier than time 5. An empty
    // name in the own profile shows as YOU.
    auto standing =
        RaceRoomTable::Rebuild(rows, {{"a", 3, 5}, {"me", 3, 2}, {"b", 1, 1}}, self, prize, fake.draws());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].playerId, "me") << "the earlier time wins the tie";
    EXPECT_EQ(rows[0].playerName, "YOU");
    EXPECT_EQ(rows[0].avatarImageIndex, 7);
    EXPECT_EQ(rows[0].rewardList.size(), 1u);
    EXPECT_TRUE(standing.found);
    EXPECT_EQ(standing.rank, 1);
    EXPECT_EQ(fake.drawn, 3) << "the own row is drawn like a newcomer, then takes the profile";
    const std::string aName = rows[1].playerName;

    // Only c is new here, so the last recorded name set belongs to its draw and must contain the
    // name a already has. The own row falls to third and loses the prize it had as first.
    standing = RaceRoomTable::Rebuild(rows, {{"a", 5, 9}, {"c", 4, 8}, {"me", 3, 2}}, {"me", "Kim", 7}, prize,
                                      fake.draws());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].playerId, "a");
    EXPECT_EQ(rows[0].playerName, aName);
    EXPECT_EQ(rows[1].playerId, "c");
    EXPECT_EQ(rows[2].playerName, "Kim");
    EXPECT_TRUE(rows[2].rewardList.empty());
    EXPECT_EQ(standing.rank, 3);
    EXPECT_EQ(fake.namesTaken.back().count(aName), 1u) << "a newcomer's draw avoids the names present";

    // The own player is missing from this list, so no standing is found, and the rows of me and c
    // go.
    standing = RaceRoomTable::Rebuild(rows, {{"a", 6, 9}}, self, prize, fake.draws());
    EXPECT_FALSE(standing.found);
    ASSERT_EQ(rows.size(), 1u);
}

TEST(RaceRoomTable, OnlyPicturesOfFiveRowsAreTakenAndAnEmptyListChangesNothing) {
    CountingDraws fake;
    std::vector<VadEridItemData> rows(5);
    std::vector<PlayerScore> members;
    for (int i = 0; i < 5; ++i) {
        rows[i].playerId = "p" + std::to_string(i);
        rows[i].avatarImageIndex = i < 4 ? 3 : 9;
        members.push_back({rows[i].playerId, i, i});
    }
    // The copied row brings picture 3 to five rows, p0 to p3 and p5, while picture 9 is on p4
    // alone. Only 3 is then reported as taken, and one draw is made because only the member named
    // new has no row yet.
    rows.push_back(rows[0]);
    rows.back().playerId = "p5";
    members.push_back({"p5", 0, 0});
    members.push_back({"new", 0, 0});
    RaceRoomTable::Rebuild(rows, members, {"me", "", 1}, prize, fake.draws());
    ASSERT_EQ(fake.avatarsTaken.size(), 1u);
    EXPECT_EQ(fake.avatarsTaken[0], std::set<int>{3});

    // An empty list must not be read as everyone having left, which would wipe the table.
    const auto before = rows.size();
    EXPECT_FALSE(RaceRoomTable::Rebuild(rows, {}, {"me", "", 1}, prize, fake.draws()).found);
    EXPECT_EQ(rows.size(), before);
}

}  // namespace

namespace {

TEST(RaceDraws, TheAvatarDrawAvoidsTheTakenAndStillEndsWhenAllAreTaken) {
    std::set<int> allBut5;
    for (int i = 1; i <= 28; ++i)
        if (i != 5) allBut5.insert(i);
    // The draw is random, so one hit on 5 could be luck; twenty in a row show that taken pictures
    // are avoided.
    for (int round = 0; round < 20; ++round) EXPECT_EQ(Quorrel::RaceDraws::RandomAvatarIndex(allBut5), 5);
    allBut5.insert(5);
    // With all 28 taken, a draw that retried until it found a free picture would never return.
    const int any = Quorrel::RaceDraws::RandomAvatarIndex(allBut5);
    EXPECT_GE(any, 1);
    EXPECT_LE(any, 28);
}

}  // namespace
