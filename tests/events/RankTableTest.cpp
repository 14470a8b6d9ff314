/*
 * Feeds group lists to the league and checks the rows it writes into the record: rank and rewards
 * by server order, a drawn name and avatar for rivals, the player's own name and avatar for the
 * own row. GetRankList merges a given list, C2SGetRank asks the test server for one, and
 * RefreshLocalRankItemDataListWithMyScore re-sorts the rows without a fetch. Rows already in the
 * table hand their name and avatar to the next merge, so the order of calls within a test matters.
 * The last test calls the two draws directly on hand-made tables.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/events/RankFixture.h"

namespace {

using Quorrel::GroupPlayerRankInfo;
using Quorrel::RankActivityStatus;
using Quorrel::RewardType;

class RankTableTest : public eventstest::RankTest {
  protected:
    // Flattens a row's rewards into pairs that compare directly with a literal list. The id must
    // be in the table, because the row is dereferenced unchecked.
    static std::vector<std::pair<RewardType, int>> rewards(const std::string& id) {
        std::vector<std::pair<RewardType, int>> list;
        for (const auto& r : row(id)->rewardList) list.emplace_back(r.type, r.count);
        return list;
    }
    // Joins id and stored rank, as in "a#1", so one comparison catches both a wrong position and a
    // PlayerRank that does not match it.
    static std::vector<std::string> order() {
        std::vector<std::string> ids;
        for (const auto& r : record().RankList)
            ids.push_back(r.RankInfo.playerId + "#" + std::to_string(r.PlayerRank));
        return ids;
    }
};

TEST_F(RankTableTest, FetchesMergeIntoTheTableKeepingStayersAndRedrawingReturners) {
    Quorrel::DataMng::Instance().AvatarData.AvatarIndex = 7;
    struct Fetch {
        const char* name;
        std::vector<std::string> members;  // in the server's order
        std::vector<std::string> kept;     // rows whose marked name and avatar must survive
        std::vector<std::string> drawn;    // rows whose mark must be gone
    };
    // In the second fetch c is new, so it is neither kept nor drawn. In the third a comes back:
    // its mark went with its row when it left, so a new name is expected, while b and c stayed and
    // keep theirs.
    const Fetch fetches[] = {
        {"first fetch", {"a", "self", "b"}, {}, {}},
        {"a leaves, c arrives", {"b", "self", "c"}, {"b"}, {}},
        {"a returns", {"a", "b", "self", "c"}, {"b", "c"}, {"a"}},
    };
    for (const auto& f : fetches) {
        SCOPED_TRACE(f.name);
        std::vector<GroupPlayerRankInfo> group;
        // Scores fall 100, 99, 98 along the list, so server order and score order agree here.
        for (size_t i = 0; i < f.members.size(); ++i)
            group.push_back(member(f.members[i] == "self" ? self() : f.members[i], 100 - int(i)));
        league().GetRankList(group);
        ASSERT_EQ(record().RankList.size(), f.members.size()) << "members who left are dropped";

        std::set<std::string> names;
        for (size_t i = 0; i < f.members.size(); ++i) {
            const std::string id = f.members[i] == "self" ? self() : f.members[i];
            const auto* r = row(id);
            ASSERT_TRUE(r) << id;
            EXPECT_EQ(r->PlayerRank, int(i) + 1) << "server order";
            EXPECT_EQ(r->isSelf, id == self());
            // A set swallows duplicates, so its size equals the member count only if no two rows
            // share a name.
            names.insert(r->PlayerName);
            const bool marked = std::find(f.kept.begin(), f.kept.end(), id) != f.kept.end();
            if (id == self()) {
                EXPECT_EQ(r->PlayerName, "YOU");
                EXPECT_EQ(r->AvatarImageIndex, 7);
            } else if (!marked) {
                // Drawn avatars lie in 1 to 28. The mark 40 used below is outside that range and
                // cannot come from a draw.
                EXPECT_GE(r->AvatarImageIndex, 1);
                EXPECT_LE(r->AvatarImageIndex, 28);
            }
        }
        EXPECT_EQ(names.size(), f.members.size()) << "every name once";
        for (const auto& id : f.kept) {
            EXPECT_EQ(row(id)->PlayerName, "mark-" + id);
            EXPECT_EQ(row(id)->AvatarImageIndex, 40);
        }
        for (const auto& id : f.drawn) EXPECT_NE(row(id)->PlayerName, "mark-" + id);
        // Marks no draw can give, to tell kept rows from drawn ones at the next fetch.
        for (auto& r : record().RankList)
            if (!r.isSelf) {
                r.PlayerName = "mark-" + r.RankInfo.playerId;
                r.AvatarImageIndex = 40;
            }
        // The save of the last round is what the reload after the loop reads back, marks included.
        record().Save();
    }

    // The table survives a restart with the record.
    Quorrel::DataMng::ResetForTest();
    Quorrel::DataMng::Load(player());
    Quorrel::DataMng::Load(record());
    // The four rows are those of the third fetch: a, b, self and c.
    ASSERT_EQ(record().RankList.size(), 4u);
    EXPECT_EQ(row("b")->PlayerName, "mark-b");
    // Merging after the reload shows that loaded rows are matched by player id just like rows made
    // in this run. It also shrinks the table to two rows, the number the empty reply must leave
    // untouched.
    league().GetRankList({member("b", 5), member(self(), 4)});
    EXPECT_EQ(row("b")->PlayerName, "mark-b");

    league().GetRankList({});
    EXPECT_EQ(record().RankList.size(), 2u) << "an empty reply leaves the table";
}

TEST_F(RankTableTest, EachRowTakesTheRewardsOfTheFirstRowCoveringItsRank) {
    std::vector<GroupPlayerRankInfo> group;
    // Scores run from 99 down to 78, so player "p" + i lands on rank i and the id names the rank
    // under test.
    for (int i = 1; i <= 22; ++i) group.push_back(member("p" + std::to_string(i), 100 - i));
    league().GetRankList(group);
    using R = RewardType;
    EXPECT_EQ(rewards("p1"),
              (std::vector<std::pair<R, int>>{
                  {R::Cash, 300}, {R::Shuffle, 2}, {R::Hint, 2}, {R::Grid, 2}, {R::UnlimitedLife, 60}}));
    EXPECT_EQ(rewards("p3"), (std::vector<std::pair<R, int>>{{R::Cash, 150}, {R::Shuffle, 1}, {R::Hint, 1}}));
    // Ranks 10 and 11 sit on either side of a reward boundary: 100 coins for the tenth, 50 for the
    // eleventh.
    EXPECT_EQ(rewards("p10"), (std::vector<std::pair<R, int>>{{R::Cash, 100}}));
    EXPECT_EQ(rewards("p11"), (std::vector<std::pair<R, int>>{{R::Cash, 50}}));
    EXPECT_TRUE(rewards("p21").empty()) << "no row covers rank 21";
    EXPECT_EQ(league().GetCurrentRankReward(0), nullptr);
}

TEST_F(RankTableTest, AFetchSetsTheRankAndMarksTheResultAndTheLocalResortKeepsTheRewards) {
    saveWindows(4, -1200, -600, -600, 600);
    // RankTimes is 3 while the windows are saved with 4, so the request's "times" tells which of
    // the two was sent.
    record().RankTimes = 3;
    record().Score = 2;
    // A stale rank that differs from the reply's 2, so the later check can only pass if the fetch
    // overwrote it.
    record().Rank = 9;
    league().refreshData();
    ASSERT_EQ(league().CurrentStatus, RankActivityStatus::Result);
    // The own row and b tie at 4, and b has the earlier timestamp, yet b is expected third: the
    // table takes the server's order and does not sort by time.
    server->answer(
        eventstest::kGroup,
        R"({"result":[{"playerId":"a","score":9,"updateTimestamp":5},{"playerId":")" + self() +
            R"(","score":4,"updateTimestamp":2},{"playerId":"b","score":4,"updateTimestamp":1}]})");
    auto fetch = league().C2SGetRank();
    ASSERT_TRUE(finish(*h, fetch));
    EXPECT_TRUE(fetch.result());
    EXPECT_TRUE(league().isRankInited);
    EXPECT_EQ(posted(eventstest::kGroup)[0]["times"], 3) << "the period the score belongs to";
    EXPECT_EQ(record().Rank, 2);
    EXPECT_TRUE(record().IsResult);
    EXPECT_EQ(order(), (std::vector<std::string>{"a#1", self() + "#2", "b#3"}));

    // Level with the leader the own row stays behind it; above it, it leads.
    record().Score = 9;
    record().RankList[0].RankInfo.score = 9;
    league().RefreshLocalRankItemDataListWithMyScore();
    record().Score = 10;
    league().RefreshLocalRankItemDataListWithMyScore();
    EXPECT_EQ(order(), (std::vector<std::string>{self() + "#1", "a#2", "b#3"}));
    // The local re-sort changes position and PlayerRank only. The own row is now first but keeps
    // the 200 of rank 2, and a, now second, keeps the 300 of rank 1.
    EXPECT_EQ(row(self())->rewardList[0].count, 200) << "the rewards of the last fetched rank";
    EXPECT_EQ(row("a")->rewardList[0].count, 300);

    // A failed fetch leaves the table for the caller to report.
    server->answerRaw(eventstest::kGroup, 500, "");
    auto failed = league().C2SGetRank();
    ASSERT_TRUE(finish(*h, failed));
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(order(), (std::vector<std::string>{self() + "#1", "a#2", "b#3"}));

    Quorrel::DataMng::Instance().AvatarData.AvatarName = "Quill";
    Quorrel::DataMng::Instance().AvatarData.AvatarIndex = 12;
    // Copies the changed name and avatar into the own row without another fetch.
    league().refreshSelfNickNameAndAvatarIndex();
    EXPECT_EQ(row(self())->PlayerName, "Quill");
    EXPECT_EQ(row(self())->AvatarImageIndex, 12);
}

TEST_F(RankTableTest, SortsAreStableOnEqualKeys) {
    // The third values 30, 10, 20 would give y, self, x if they were a sort key, so the expected
    // order shows they are not used.
    league().GetRankList({member("x", 5, 30), member("y", 5, 10), member(self(), 5, 20)});
    EXPECT_EQ(order(), (std::vector<std::string>{"x#1", "y#2", self() + "#3"}));
    record().Score = 5;
    league().RefreshLocalRankItemDataListWithMyScore();
    EXPECT_EQ(order(), (std::vector<std::string>{"x#1", "y#2", self() + "#3"}))
        << "equal scores keep their order";
}

TEST_F(RankTableTest, DrawsAvoidUsedUpAvatarsAndNamesInUseAndEndWhenNoneIsLeft) {
    struct Case {
        const char* name;
        int avatarCount;
        std::vector<int> avatars;  // of the table's rows, the own row first
        std::vector<std::string> names;
        std::vector<std::string> table;
        std::set<int> avatarsDrawn;
        std::set<std::string> namesDrawn;
    };
    // An avatar number leaves the draw at its fifth use. With five 1s among two avatars only 2 can
    // come; with four 1s both can. When all numbers or names are used up, the draw falls back to
    // the full range instead of searching forever.
    const std::vector<Case> cases{
        {"five uses, the own row counting, take a number out",
         2,
         {1, 1, 1, 1, 1},
         {"Ann"},
         {"Ann", "Bob"},
         {2},
         {"Bob"}},
        {"four uses leave it in", 2, {1, 1, 1, 1}, {"Ann", "Bob"}, {"Ann", "Bob", "Cy"}, {1, 2}, {"Cy"}},
        {"everything used up: any",
         2,
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
         {"Ann", "Bob"},
         {"Ann", "Bob"},
         {1, 2},
         {"Ann", "Bob"}},
        {"an empty name table", 1, {}, {}, {}, {1}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNames(c.table);
        league().AvatarCount = c.avatarCount;
        record().RankList.clear();
        // Makes as many rows as the longer list needs and pads the shorter one with avatar 0 or an
        // empty name. Row 0 is the own row, so its avatar is part of the count.
        for (size_t i = 0; i < std::max(c.avatars.size(), c.names.size()); ++i) {
            Quorrel::RankItemData r;
            r.isSelf = i == 0;
            r.AvatarImageIndex = i < c.avatars.size() ? c.avatars[i] : 0;
            r.PlayerName = i < c.names.size() ? c.names[i] : "";
            record().RankList.push_back(r);
        }
        std::set<int> avatars;
        std::set<std::string> names;
        // No case expects more than two different results, so sixty draws make it practically
        // certain that each possible value turns up, while a forbidden one would show as an extra
        // element.
        for (int draw = 0; draw < 60; ++draw) {
            avatars.insert(league().GetRandomAvatarIndex());
            names.insert(league().GetRandomNickName());
        }
        EXPECT_EQ(avatars, c.avatarsDrawn);
        EXPECT_EQ(names, c.namesDrawn);
    }
}

}  // namespace
