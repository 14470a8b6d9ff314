/*
 * Checks the rules of one race without its window: how the status moves with the clock, the join,
 * the settlement and the shared slot, how a win raises and uploads the score, and how the ranking
 * decides the prize. Most cases begin with racing(), which writes the saved dates and lets the
 * logic derive Go from them, then push the race on by a win, a ranking or passing time. The logic
 * and its saved data are shared between passes of a loop, so the loops call Init before they set
 * up a new case.
 */
#include <string>

#include "engine/core/Log.h"

#include "tests/races/RaceFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::ItemType;

// The same path scripts the server's reply and later picks out the uploads that were sent, so the
// two must match.
constexpr const char* kScore = "VadEridActivity/updateRoomScore";

class VadEridLogicTest : public racestest::RaceTest {
  protected:
    /// A joined, unsettled race with `score` won levels, its window running for 30 more
    /// minutes, Zir Oder holding the slot.
    void racing(int score, int level = 50, double end = 1800) {
        player().Level = level;
        auto& d = zirData();
        // Times are in seconds from now. The window opened ten minutes ago and the next one starts
        // in fifty, so a default race cannot slip into the next window.
        d.startTime = at(-600);
        d.endTime = at(end);
        d.nStartTime = at(3000);
        d.nEndTime = at(5400);
        d.times = d.nextTimes = 5;
        // A join time inside the window together with an open settlement is what makes the race
        // count as running.
        d.raceTime = at(-60);
        d.gotReward = false;
        d.score = score;
        // The slot has to be held before the status is derived, since a race without it gives way
        // to Vud Udad and falls back to NotReady.
        coordinator().isInVadErid = true;
        zir().initActivityStatus();
        ASSERT_EQ(zir().activity.status, GActivityStatus::Go);
    }
    // Adds one point, provided the status is Go, the level is high enough and the score is below
    // the target.
    void win() { zir().UpdateGameScoreAdd(); }
};

// Each row forces a starting status, runs one update and compares where the status comes to rest.
// Go with a past window and an open settlement, for example, moves to Result and stays there,
// because the payout is still due.
TEST_F(VadEridLogicTest, EachStatusMovesByTheFirstMatchingRowAndCascadesToRest) {
    enum Window { In, Past, Ahead, Reversed };  // Reversed: begins in an hour, ended an hour ago
    struct Case {
        const char* name;
        GActivityStatus from;
        Window window;
        bool joined;
        bool settled;
        bool slot;  // Zir Oder holds the race slot
        GActivityStatus to;
    };
    const Case cases[] = {
        {"NotReady opens in its period", GActivityStatus::NotReady, In, false, true, true,
         GActivityStatus::Ready},
        {"NotReady waits out Vud Udad's period", GActivityStatus::NotReady, In, false, true, false,
         GActivityStatus::NotReady},
        {"NotReady missed the window", GActivityStatus::NotReady, Past, false, true, true,
         GActivityStatus::Over},
        {"NotReady waits for the start", GActivityStatus::NotReady, Ahead, false, true, true,
         GActivityStatus::NotReady},
        {"Ready goes once joined", GActivityStatus::Ready, In, true, false, true, GActivityStatus::Go},
        {"Ready gives way to Vud Udad", GActivityStatus::Ready, In, false, true, false,
         GActivityStatus::NotReady},
        {"Ready ends with the window", GActivityStatus::Ready, Past, false, true, true,
         GActivityStatus::Over},
        {"Go ends unsettled in the result", GActivityStatus::Go, Past, true, false, true,
         GActivityStatus::Result},
        {"Go runs on", GActivityStatus::Go, In, true, false, true, GActivityStatus::Go},
        {"Result waits for the payout", GActivityStatus::Result, Past, true, false, true,
         GActivityStatus::Result},
        {"Result settled offers a new race", GActivityStatus::Result, In, true, true, true,
         GActivityStatus::Ready},
        {"Result settled after the window", GActivityStatus::Result, Past, true, true, true,
         GActivityStatus::Over},
        {"Finish ends", GActivityStatus::Finish, Past, false, true, true, GActivityStatus::Over},
        {"Over with an earlier race unsettled", GActivityStatus::Over, In, false, false, true,
         GActivityStatus::Result},
        {"Over reopens in the window", GActivityStatus::Over, In, false, true, true, GActivityStatus::Ready},
        {"Over waits for the next window", GActivityStatus::Over, Ahead, false, true, true,
         GActivityStatus::NotReady},
        {"Over past the window does nothing", GActivityStatus::Over, Past, false, true, true,
         GActivityStatus::Over},
        {"Over with an end before the start does nothing", GActivityStatus::Over, Reversed, false, true, true,
         GActivityStatus::Over},
        {"NotReady with an end before the start ends", GActivityStatus::NotReady, Reversed, false, true, true,
         GActivityStatus::Over},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zir().Init();
        auto& d = zirData();
        // The window lasts 2400 seconds from its start. In therefore runs from -600 to 1800, Past
        // from -3000 to -600 and Ahead from 600 to 3000, while Reversed starts at 3600 and gets
        // its own end of -3600.
        const double from = c.window == In ? -600 : c.window == Past ? -3000 : c.window == Ahead ? 600 : 3600;
        d.startTime = at(from);
        d.endTime = at(c.window == Reversed ? -3600 : from + 2400);
        // A default DateTime means that no race was joined. A joined one starts ten seconds into
        // its window, so it belongs to that window.
        d.raceTime = c.joined ? at(from + 10) : Vastrel::DateTime();
        d.gotReward = c.settled;
        d.times = d.nextTimes = 5;
        d.rankList.clear();
        coordinator().isInVadErid = c.slot;
        coordinator().hasNextRedUzavVadErid = true;  // the row's own answer, without moving the windows
        // The status is written last, after Init and the dates, so the update starts exactly from
        // the row's own status.
        zir().activity.status = c.from;
        // Emptying the log makes the count below cover this one update, where a message would mean
        // that the statuses kept changing without coming to rest.
        engine::Log::clearMemory();
        zir().updateStatus();
        EXPECT_EQ(zir().activity.status, c.to);
        EXPECT_EQ(engine::Log::count("status updates do not settle"), 0u);
    }
}

// The target is 15, so a single win from 14 reaches it. The status leaves Go only when the reply
// with the ranking has been applied.
TEST_F(VadEridLogicTest, AWinAtTheTargetUploadsItAndTheReplyEndsTheRace) {
    racing(14);
    server->answer(kScore,
                   R"({"result":{"rank":1,"playerScores":)" +
                       members({{me, 15, 9}, {"r1", 7, 3}, {"r2", 5, 4}, {"r3", 2, 1}, {"r4", 0, 0}}) + "}}");
    win();
    EXPECT_EQ(zirData().score, 15);
    win();  // before the reply: capped, and the upload in flight makes this one skip
    EXPECT_EQ(zirData().score, 15);
    EXPECT_TRUE(h->runUntil([] { return !zir().isScoreNetwork; }, 10));
    // Two wins were made but one upload is expected, carrying the capped score.
    const auto sent = sentTo(kScore);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["score"], 15);
    EXPECT_EQ(sent[0]["playerId"], me);
    EXPECT_EQ(zir().activity.status, GActivityStatus::Result);
    EXPECT_EQ(zirData().rank, 1);
    ASSERT_EQ(zirData().rankList.size(), 5u);
    // The player's own row gets this label in place of the name from the reply.
    EXPECT_EQ(zirData().rankList[0].playerName, "YOU");
    EXPECT_TRUE(zirData().rankList[0].isSelf);
    EXPECT_EQ(zirData().rankList[0].rewardList.size(), 4u);
    EXPECT_TRUE(zir().IsNeedToShow());
    win();
    EXPECT_EQ(zirData().score, 15) << "no scoring outside Go";
}

// The prizes go to three places, so once three rivals stand at 15 the race is over for a player
// with 9. Rows sort by score and then by the earlier time: c at 10, b at 20, a at 30, then the
// player in place 4.
TEST_F(VadEridLogicTest, ThreeRivalsAtTheTargetEndTheRaceForThePlayerWithoutAPrize) {
    racing(9);
    zir().UpdateRankList(scores({{"a", 15, 30}, {me, 9, 10}, {"b", 15, 20}, {"c", 15, 10}, {"d", 3, 1}}));
    EXPECT_EQ(zir().activity.status, GActivityStatus::Result);
    EXPECT_EQ(zirData().rank, 4);
    const auto& rows = zirData().rankList;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].playerId, "c") << "the earlier time wins a tie";
    EXPECT_EQ(rows[1].playerId, "b");
    EXPECT_TRUE(rows[3].isSelf);
    EXPECT_TRUE(rows[3].rewardList.empty());
    EXPECT_EQ(rows[2].rewardList.size(), 2u);
    const int cash = player().Cash;
    // The call still settles the race and records the place, but grants nothing and reports no
    // payout.
    EXPECT_EQ(zir().AddMyRankRewardData(), 0);
    EXPECT_EQ(player().Cash, cash);
    EXPECT_TRUE(payouts.empty());
    EXPECT_EQ(zirData().lastRank, 4);
}

TEST_F(VadEridLogicTest, OnlyAWinFromTheUnlockLevelInGoCounts) {
    struct Case {
        const char* name;
        int level;
        bool daily;
        bool go;
        int score;
    };
    // The unlock level is 36: a win there takes the score from 3 to 4, while a win at 35 leaves it
    // at 3.
    const Case cases[] = {
        {"a regular win", 36, false, true, 4},
        {"a daily win", 60, true, true, 4},
        {"below the unlock level", 35, false, true, 3},
        {"outside Go", 60, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply has to be scripted so that an upload started by a counted win can finish.
        server->answer(kScore, R"({"result":{"rank":1,"playerScores":[]}})");
        zir().Init();
        racing(3, c.level);
        Quorrel::GameCtrl::Instance().PlayingType =
            c.daily ? Quorrel::PuzzleType::DC : Quorrel::PuzzleType::Regular;
        // racing() asserts Go, so the case outside Go can only change the status afterwards.
        if (!c.go) zir().activity.status = GActivityStatus::Ready;
        win();
        EXPECT_EQ(zirData().score, c.score);
        // Waits for the upload to end, so that its reply does not land in the next case. Cases
        // that sent nothing have the flag down already.
        h->runUntil([] { return !zir().isScoreNetwork; }, 10);
    }
}

TEST_F(VadEridLogicTest, ThePayoutGrantsTheSecondPlaceOnceAndAlwaysSettles) {
    racing(14);
    // Both the player and a have 15 points, but a reached them at time 3 against 4, which puts the
    // player second.
    zir().UpdateRankList(scores({{"a", 15, 3}, {me, 15, 4}, {"b", 11, 1}}));
    ASSERT_EQ(zir().activity.status, GActivityStatus::Result);
    const int cash = player().Cash;
    const int grids = player().getItemNum(ItemType::Grid);
    EXPECT_FALSE(player().isUnlimitedLifeTime());
    EXPECT_EQ(zir().AddMyRankRewardData(), 0);
    EXPECT_EQ(player().Cash, cash);
    EXPECT_EQ(player().getItemNum(ItemType::Grid), grids + 1);
    EXPECT_TRUE(player().isUnlimitedLifeTime());
    // Second place brings thirty minutes of unlimited lives. The five seconds of tolerance absorb
    // the time that passes between the grant and this check.
    EXPECT_NEAR((player().UnlimitedLifeTime - Vastrel::DateTimeUtil::Now()).TotalSeconds(), 30 * 60, 5);
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0]["Rank"], 2);
    EXPECT_EQ(payouts[0]["GridNum"], 1);
    EXPECT_EQ(payouts[0]["ShuffleNum"], 1);
    EXPECT_EQ(payouts[0]["HintNum"], 0);
    EXPECT_EQ(payouts[0]["RewardCash"], 0);
    EXPECT_TRUE(zirData().gotReward);
    EXPECT_TRUE(zirData().rankList.empty());
    EXPECT_EQ(zirData().lastRank, 2);
    EXPECT_EQ(zir().activity.status, GActivityStatus::Ready)
        << "the window still runs: a new race is offered";
    EXPECT_TRUE(zir().IsNeedToShowStart());

    // The race is already settled, so a second call returns the same 0 and leaves tools and
    // payouts as they are.
    EXPECT_EQ(zir().AddMyRankRewardData(), 0);
    EXPECT_EQ(player().getItemNum(ItemType::Grid), grids + 1);
    EXPECT_EQ(payouts.size(), 1u);
}

TEST_F(VadEridLogicTest, TheWindowEndingInGoWithNobodyAtTheTargetShowsTheResult) {
    racing(4, 50, 2);
    // The window ends after two seconds and updateStatus is not called here, so the race's own
    // countdown has to move the status.
    seconds(5);
    EXPECT_EQ(zir().activity.status, GActivityStatus::Result);
}

TEST_F(VadEridLogicTest, ARestartDropsTheOldCountdownAndRepliesAndReadsTheSavedRows) {
    racing(4, 50, 2);
    zir().UpdateRankList(scores({{me, 4, 1}, {"a", 6, 2}}));
    server->answer("VadEridActivity/joinRoom", R"({"result":{"times":5,"beginTime":0,"endTime":0}})");
    // The join is left in flight on purpose, so that Init falls between the request and its reply.
    auto join = zir().C2SJoin();
    zir().Init();
    // Init rebuilds the last known scores from the saved ranking, so a restart does not forget
    // where the rivals stood.
    EXPECT_EQ(zir().lastScoreDic.at("a"), 6);
    EXPECT_TRUE(zir().needPopResult);
    ASSERT_TRUE(finish(*h, join));
    EXPECT_FALSE(join.result()) << "the reply belongs to the run before";
    // Five seconds outlast the two-second window of the old run. If its countdown had survived
    // Init, the status would no longer be None.
    seconds(5);
    EXPECT_EQ(zir().activity.status, GActivityStatus::None);
    EXPECT_EQ(zirData().rankList.size(), 2u);
}

}  // namespace
