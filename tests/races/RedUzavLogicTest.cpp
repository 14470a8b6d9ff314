/*
 * Follows one race, Vud Udad, from being offered through joining, scoring and ending to the payout
 * and a restart. The status is worked out from saved instants and the gotReward flag, so the tests
 * steer it by writing those and calling updateStatus, or by letting a server reply fill them in.
 * The helpers build on each other: offered() prepares an open window at Ready, and racing() joins
 * from there and arrives at Go. Payouts and sent scores are read back from what the fixture
 * recorded.
 */
#include <algorithm>
#include <string>

#include "tests/races/RaceFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::ItemType;

constexpr const char* kJoin = "RedUzavActivity/joinRoom";
constexpr const char* kScore = "RedUzavActivity/updateRoomScore";

class RedUzavLogicTest : public racestest::RaceTest {
  protected:
    /// Level 120 inside a window that runs 40 more minutes, Vud Udad holding the slot.
    void offered() {
        // The ASSERT_ macros return from the function they stand in, so this helper and racing()
        // have to stay void.
        player().Level = 120;
        auto& d = vudData();
        d.startTime = at(-600);
        d.endTime = at(2400);
        d.nStartTime = d.nRoundStartTime = at(3000);
        d.nEndTime = d.nRoundEndTime = at(5400);
        d.times = d.nextTimes = 3;
        coordinator().isInVadErid = false;
        vud().initActivityStatus();
        ASSERT_EQ(vud().activity.status, GActivityStatus::Ready);
    }
    /// Joined to a race of `minutes` that began a minute ago.
    void racing() {
        offered();
        // The reply must be set before the join is sent. The race runs from -60 to 840, 15 minutes
        // in all.
        server->answer(kJoin, join(-60, 840, true));
        ASSERT_TRUE(await(vud().C2SJoin()));
        ASSERT_EQ(vud().activity.status, GActivityStatus::Go);
    }
    // A false joined flag makes a reply that arrives in good order but gives the player no place
    // in a room.
    static std::string join(double from, double to, bool joined) {
        return R"({"result":{"times":3,"beginTime":)" + std::to_string(nowMs() + int64_t(from * 1000)) +
               R"(,"endTime":)" + std::to_string(nowMs() + int64_t(to * 1000)) + R"(,"joined":)" +
               (joined ? "true" : "false") + "}}";
    }
};

// updateStatus is called once per case and may pass through several statuses, so the expected one
// is where it comes to rest, not necessarily the next step.
TEST_F(RedUzavLogicTest, EachStatusMovesByTheFirstMatchingRowAndCascadesToRest) {
    enum Window { In, Past, Ahead };
    enum Race { NoRace, Running, Ended, Earlier };
    struct Case {
        const char* name;
        GActivityStatus from;
        Window window;
        Race race;
        bool settled;
        bool zirHolds;
        GActivityStatus to;
    };
    const Case cases[] = {
        {"NotReady opens", GActivityStatus::NotReady, In, NoRace, true, false, GActivityStatus::Ready},
        {"NotReady waits while Zir Oder holds the slot", GActivityStatus::NotReady, In, NoRace, true, true,
         GActivityStatus::NotReady},
        {"NotReady missed the window", GActivityStatus::NotReady, Past, NoRace, true, false,
         GActivityStatus::Over},
        {"Ready goes inside the race", GActivityStatus::Ready, In, Running, false, false,
         GActivityStatus::Go},
        {"Ready ends with the window", GActivityStatus::Ready, Past, NoRace, true, false,
         GActivityStatus::Over},
        {"Ready gives way to Zir Oder", GActivityStatus::Ready, In, NoRace, true, true,
         GActivityStatus::NotReady},
        {"Go ends with the race", GActivityStatus::Go, In, Ended, false, false, GActivityStatus::Result},
        {"Go runs on", GActivityStatus::Go, In, Running, false, false, GActivityStatus::Go},
        {"Result waits for the payout", GActivityStatus::Result, In, Ended, false, false,
         GActivityStatus::Result},
        {"Result settled rests for the window", GActivityStatus::Result, In, Ended, true, false,
         GActivityStatus::Finish},
        {"Result settled from an earlier window", GActivityStatus::Result, In, Earlier, true, false,
         GActivityStatus::Ready},
        {"Finish ends with the window", GActivityStatus::Finish, Past, Ended, true, false,
         GActivityStatus::Over},
        {"Finish rests", GActivityStatus::Finish, In, Ended, true, false, GActivityStatus::Finish},
        {"Over unsettled shows the result", GActivityStatus::Over, Past, Ended, false, false,
         GActivityStatus::Result},
        {"Over reopens for a new window", GActivityStatus::Over, In, Earlier, true, false,
         GActivityStatus::Ready},
        {"Over waits for the next window", GActivityStatus::Over, Ahead, Earlier, true, false,
         GActivityStatus::NotReady},
        {"Over after this window's race does nothing", GActivityStatus::Over, In, Ended, true, false,
         GActivityStatus::Over},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vud().Init();
        auto& d = vudData();
        // Windows last 2400 seconds: In is -600 to 1800, Past is -3000 to -600, Ahead is 600 to
        // 3000.
        const double from = c.window == In ? -600 : c.window == Past ? -3000 : 600;
        d.startTime = at(from);
        d.endTime = at(from + 2400);
        // An Ended race starts ten seconds into the window, while an Earlier one lies wholly
        // before it: for In that is -3600 to -2600.
        const double raceFrom = c.race == Running ? -60 : c.race == Ended ? from + 10 : from - 3000;
        // The cap at -1 keeps an Ended race in the past. For In, 900 seconds after the start would
        // be 300, which is still ahead, so -1 is used; for Past it is -2100.
        const double raceTo = c.race == Running ? 840
                              : c.race == Ended ? std::min(from + 900, -1.0)
                                                : from - 2000;
        d.raceStartTime = c.race == NoRace ? Vastrel::DateTime() : at(raceFrom);
        d.raceEndTime = c.race == NoRace ? Vastrel::DateTime() : at(raceTo);
        d.gotReward = c.settled;
        d.times = d.nextTimes = 3;
        d.popTime = at(from + 1);
        // Zir Oder's window around Vud Udad's, taken over: the re-check leaves the slot as it is.
        zirData().startTime = at(from - 600);
        zirData().endTime = at(from + 3000);
        zirData().activeTime = at(from - 300);
        coordinator().isInVadErid = c.zirHolds;
        coordinator().hasNextRedUzavVadErid = true;  // the row's own answer, without moving the windows
        // The status is written directly, after Init and after the records, so each row starts
        // exactly where it says, even in a status the records alone would not lead to.
        vud().activity.status = c.from;
        vud().updateStatus();
        EXPECT_EQ(vud().activity.status, c.to);
    }
}

TEST_F(RedUzavLogicTest, SunsUnderDoubleScoreAreBankedAtTheWinAndEveryWinUploads) {
    racing();
    server->answer(kScore, R"({"result":)" + members({{"r1", 9, 2}, {me, 6, 5}}) + "}");
    Quorrel::GameCtrl::Instance().activityScoreMulti = 2;
    vud().initGame();
    // Three suns under a multiplier of 2 count 6. They stay in gameScore until the win and do not
    // touch the saved score yet.
    for (int i = 0; i < 3; ++i) vud().gameGetScore(1);
    EXPECT_EQ(vud().gameScore, 6);
    // Banking moves the 6 into the saved score, keeps it in gameScoreFromLevel as this level's
    // share, and empties gameScore so that the next win cannot add it again.
    vud().UpdateGameScoreAdd();
    EXPECT_EQ(vudData().score, 6);
    EXPECT_EQ(vud().gameScoreFromLevel, 6);
    EXPECT_EQ(vud().gameScore, 0);
    vud().UpdateGameScoreAdd();  // a win without suns still sends the total
    // Waits until both uploads are recorded and no reply is outstanding, since the rank checked
    // below comes from a reply.
    h->runUntil([&] { return sentTo(kScore).size() == 2 && server->http->pending() == 0; }, 10);
    const auto sent = sentTo(kScore);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["score"], 6);
    // The second upload carries the saved total of 6, not the gain of 0.
    EXPECT_EQ(sent[1]["score"], 6);
    // The reply lists r1 with 9 ahead of the player's 6.
    EXPECT_EQ(vudData().rank, 2);
    EXPECT_EQ(vud().activity.status, GActivityStatus::Go) << "a reply does not end the race";
}

TEST_F(RedUzavLogicTest, TheJoinPaysTheStartRewardAndNeverStartsTheRaceLaterThanItself) {
    offered();
    // The server's start lies two minutes ahead. Taken as it is, the player would have joined a
    // race that is not running yet.
    server->answer(kJoin, join(120, 900, true));
    EXPECT_FALSE(player().isUnlimitedLifeTime());
    EXPECT_TRUE(await(vud().C2SJoin()));
    // The start is pulled back to the present, with a second of tolerance for the time the call
    // takes.
    EXPECT_NEAR((vudData().raceStartTime - Vastrel::DateTimeUtil::Now()).TotalSeconds(), 0, 1);
    // The join also notes the window it was made in, which is how a later schedule can tell that
    // this window was already used.
    EXPECT_EQ(vudData().roundStartTime, vudData().startTime);
    EXPECT_FALSE(vudData().gotReward);
    EXPECT_TRUE(player().isUnlimitedLifeTime());
    // The start reward is one hour of unlimited lives. It goes straight to the player and is not
    // reported as a payout.
    EXPECT_NEAR((player().UnlimitedLifeTime - Vastrel::DateTimeUtil::Now()).TotalSeconds(), 3600, 5);
    EXPECT_TRUE(payouts.empty());
    EXPECT_EQ(vud().activity.status, GActivityStatus::Go);
    // Only the start was moved; the end stays at the server's 900 seconds, so the race is 900
    // seconds long and not 780.
    EXPECT_EQ(vud().getActivityLeftTime(), 900);
}

TEST_F(RedUzavLogicTest, AJoinThatPlacedThePlayerNowhereFailsAndPaysNothing) {
    offered();
    server->answer(kJoin, join(-60, 900, false));
    EXPECT_FALSE(await(vud().C2SJoin()));
    EXPECT_FALSE(player().isUnlimitedLifeTime());
    // The flag stays true, so no race is left waiting to be settled.
    EXPECT_TRUE(vudData().gotReward);
    EXPECT_EQ(vud().activity.status, GActivityStatus::Ready);
}

TEST_F(RedUzavLogicTest, OnlyFirstPlacePaysAndEitherWaySettlesIntoFinishForTheWindow) {
    struct Case {
        int rank;
        int coins;
    };
    for (const Case c : {Case{1, 150}, Case{2, 0}}) {
        SCOPED_TRACE(c.rank);
        payouts.clear();
        // The second round would otherwise begin from the Finish status the first one ended in.
        vud().Init();
        racing();
        // Ending the race a second ago while the window runs on is what leads to Result now and to
        // Finish after the payout.
        vudData().raceEndTime = at(-1);
        vud().updateStatus();
        ASSERT_EQ(vud().activity.status, GActivityStatus::Result);
        EXPECT_TRUE(vud().IsNeedResultToShow());
        // The rank is written directly, so the payout is decided by it and not by a server reply.
        vudData().rank = c.rank;
        const int cash = player().Cash;
        // The return value is the number of coins paid. Second place gets 0, but the call still
        // sets gotReward and moves the status on, otherwise the result would be offered again.
        EXPECT_EQ(vud().AddMyRankRewardData(), c.coins);
        EXPECT_EQ(player().Cash, cash + c.coins);
        ASSERT_EQ(payouts.size(), c.rank == 1 ? 1u : 0u);
        if (c.rank == 1) {
            EXPECT_EQ(payouts[0]["RewardCash"], 150);
            EXPECT_EQ(payouts[0]["Rank"], 1);
            EXPECT_EQ(payouts[0]["HintNum"], 1);
        }
        EXPECT_TRUE(vudData().gotReward);
        EXPECT_EQ(vud().activity.status, GActivityStatus::Finish);
        EXPECT_FALSE(vud().IsNeedResultToShow());
        // gotReward guards the payout, so a repeated call adds no coins.
        EXPECT_EQ(vud().AddMyRankRewardData(), 0) << "settled already";
    }
}

TEST_F(RedUzavLogicTest, AfterARestartInTheSameWindowTheSettledRaceIsOfferedWithoutTheStartDialog) {
    racing();
    vudData().raceEndTime = at(-1);
    vud().updateStatus();
    vud().AddMyRankRewardData();
    ASSERT_EQ(vud().activity.status, GActivityStatus::Finish);
    // -30 lies in the window that opened at -600, so the start dialog counts as already shown for
    // it.
    vudData().popTime = at(-30);  // the start dialog was shown in this window
    vudData().needPopStart = false;
    // Init and initActivityStatus play the restart. The status is worked out afresh, and the
    // settled race leads to Ready here, not back to the Finish it had before.
    vud().Init();
    vud().initActivityStatus();
    EXPECT_EQ(vud().activity.status, GActivityStatus::Ready);
    EXPECT_FALSE(vud().IsNeedToShow());
}

}  // namespace
