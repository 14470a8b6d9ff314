/*
 * Checks the league's logic without its window: how the saved record becomes a status, how a win
 * becomes a score post, and how a claim pays and moves on to the next period. A typical test
 * writes the record, prepares the server's reply, calls the league and steps time until the effect
 * shows. The status is worked out by refreshData from the windows, Score, Rank and RankTimes, so
 * changing the record alone does not move it. GameCtrl is a global instance, so the boost and
 * isGaming are put back after use.
 */
#include <string>
#include <vector>

#include "foundation/core/TavoTimer.h"
#include "level/GameCtrl.h"
#include "tests/events/RankFixture.h"

namespace {

using Quorrel::RankActivityStatus;

class RankLogicTest : public eventstest::RankTest {
  protected:
    /// A group reply of one rival ahead and the player.
    void answerScore(int groupId, int myRank) {
        server->answer(eventstest::kScore, R"({"result":{"groupId":)" + std::to_string(groupId) +
                                               R"(,"myRank":)" + std::to_string(myRank) + "}}");
    }
    // Waits until at least n score requests have been made in the whole test, not since the last
    // call. A recorded request does not mean that its reply was handled, so a few more steps
    // follow before the caller reads the rank. They run only if the wait succeeded.
    bool posts(size_t n) {
        return h->runUntil([&] { return requests(eventstest::kScore) >= n; }, 5) && (h->step(5), true);
    }
};

TEST_F(RankLogicTest, StatusFollowsTheSavedWindowsScoreAndRank) {
    struct Case {
        const char* name;
        int times, rankTimes;
        double from, to;  // seconds from now
        int score, rank;
        RankActivityStatus status;
        int rankTimesAfter;
    };
    // A Result needs a score, a rank and a RankTimes above 0, and also a period that was replaced
    // or has ended. In that case RankTimes stays at the scored period. With Go it catches up with
    // Times: the unranked score goes from 4 to 5.
    const Case cases[] = {
        {"a ranked score of a replaced period", 5, 4, -60, 600, 3, 2, RankActivityStatus::Result, 4},
        {"a ranked score of an ended period", 4, 4, -600, -60, 3, 2, RankActivityStatus::Result, 4},
        {"a ranked score of the running period", 4, 4, -60, 600, 3, 2, RankActivityStatus::Go, 4},
        {"an unranked score is no result", 5, 4, -60, 600, 3, 0, RankActivityStatus::Go, 5},
        {"a rank without a score is no result", 5, 4, -60, 600, 0, 2, RankActivityStatus::Go, 5},
        {"no period yet", 5, 0, -60, 600, 3, 2, RankActivityStatus::Go, 5},
        {"a window not begun yet runs", 5, 5, 300, 600, 0, 0, RankActivityStatus::Go, 5},
        {"an ended window without a score", 4, 4, -600, -60, 0, 0, RankActivityStatus::None, 4},
        {"an ended window with an unranked score", 4, 4, -600, -60, 3, 0, RankActivityStatus::None, 4},
        {"no window known", 0, 0, 0, 0, 0, 0, RankActivityStatus::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record and a refresh bring the status back to None before each case. Without
        // this, the second Result case would follow the first with the same status, and no
        // StatusChange would be sent.
        record() = Quorrel::RankData();
        league().refreshData();
        saveWindows(c.times, c.from, c.to, 900, 1800);
        record().RankTimes = c.rankTimes;
        record().Score = c.score;
        record().Rank = c.rank;
        messages.clear();
        league().refreshData();
        EXPECT_EQ(league().CurrentStatus, c.status);
        EXPECT_EQ(record().RankTimes, c.rankTimesAfter);
        EXPECT_EQ(messages[Quorrel::TavoEventName::StatusChange],
                  c.status == RankActivityStatus::None ? 0 : 1);
        if (c.status == RankActivityStatus::Go) {
            // The time left runs to the window's end even if the window has not begun: 300 to 600
            // gives 600, not 300.
            EXPECT_NEAR(league().CurrentStatusLeftTime, c.to, 1);
        }
        EXPECT_EQ(league().HasResult(), c.status == RankActivityStatus::Result);

        league().refreshData();
        EXPECT_EQ(messages[Quorrel::TavoEventName::StatusChange],
                  c.status == RankActivityStatus::None ? 0 : 1)
            << "the same status again is no change";
    }
}

TEST_F(RankLogicTest, OnlyGoStartsTheCountdownAndItsEndMovesToTheNextWindow) {
    // The next window begins in the very second the current one ends, so a period is already
    // waiting when the countdown runs out.
    saveWindows(4, -60, 3, 3, 600);
    league().refreshData();
    // Kept to show further down that the detour through Result neither replaces nor stops this
    // countdown.
    auto first = league().StatusTimer;
    ASSERT_TRUE(first);
    seconds(1.1);
    EXPECT_EQ(messages[Quorrel::TavoEventName::StatusTimerUpdate], 1);
    EXPECT_NEAR(league().CurrentStatusLeftTime, 2, 0.2);

    // A ranked score of another period turns the status to Result; the countdown runs on.
    record().RankTimes = 3;
    record().Score = 2;
    record().Rank = 9;
    league().refreshData();
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Result);
    EXPECT_EQ(league().StatusTimer, first);
    EXPECT_FALSE(first->IsDone());
    record().Score = 0;
    league().refreshData();
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go);

    // Together with the 1.1 s before, 3.6 s have passed and the 3 s window is over. The next one
    // ends 600 s after the start, which leaves about 597.
    seconds(2.5);
    EXPECT_EQ(messages[Quorrel::TavoEventName::StatusTimerFinished], 1);
    EXPECT_EQ(record().Times, 5) << "the next window became the current one";
    EXPECT_EQ(record().RankTimes, 5);
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go);
    EXPECT_NEAR(league().CurrentStatusLeftTime, 597, 2);
    EXPECT_EQ(requests(eventstest::kWindows), 0u) << "the new window still runs: no fetch";
}

TEST_F(RankLogicTest, InitForgetsTheRunAndFromLevelThirtyRefreshesAndFetches) {
    running(4);
    auto timer = league().StatusTimer;
    // Set by hand so that the check after Init proves the flag was cleared, and was not merely
    // false from the start.
    league().isRankInited = true;
    player().Level = 29;
    league().Init();
    EXPECT_TRUE(timer->IsDone());
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::None);
    EXPECT_FALSE(league().isRankInited);
    // Gives a fetch the chance to go out, so that the count of 0 means something.
    h->step(5);
    EXPECT_EQ(requests(eventstest::kWindows), 0u);

    player().Level = 30;
    server->answer(eventstest::kWindows, windows(7, -60, 600, 600, 1200));
    league().Init();
    // The saved period 4 already gives Go before the server has answered; the reply then replaces
    // it with period 7.
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go) << "the saved windows at once";
    ASSERT_TRUE(h->runUntil([] { return record().Times == 7; }, 5));
    EXPECT_EQ(record().NextTimes, 8);
    EXPECT_EQ(record().RankTimes, 7);
}

TEST_F(RankLogicTest, AWinScoresFromLevelThirtyOneOnceTheIntroWasSeen) {
    struct Case {
        const char* name;
        int level;  // after the win
        bool windowKnown, introSeen, running;
        int multi;
        int score;
        size_t posts, fetches;
    };
    // Level 30 is enough to fetch missing windows, but only 31 scores. The boost multiplies the
    // points, not the posts: one win at a factor of 2 adds 2 points in a single request.
    const Case cases[] = {
        {"level 29 does nothing", 29, false, true, false, 1, 0, 0, 0},
        {"level 30 with no window only fetches", 30, false, true, false, 1, 0, 0, 1},
        {"level 30 with a window scores nothing", 30, true, true, true, 1, 0, 0, 0},
        {"level 31 scores one", 31, true, true, true, 1, 1, 1, 0},
        {"level 31 during the boost scores two", 31, true, true, true, 2, 2, 1, 0},
        {"the intro not seen blocks", 31, true, false, true, 1, 0, 0, 0},
        {"an ended window blocks", 31, true, true, false, 1, 0, 0, 0},
    };
    answerScore(12, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record() = Quorrel::RankData();
        // Where no window is known, the record stays as newly made. An ended window closed one
        // second ago, and its successor starts only in 600 s.
        if (c.windowKnown) saveWindows(4, -60, c.running ? 600 : -1, 600, 2400);
        record().IsFirstStart = !c.introSeen;
        league().refreshData();
        // The request counts add up over all cases, so each case compares against its own starting
        // point.
        const size_t posts0 = requests(eventstest::kScore), fetches0 = requests(eventstest::kWindows);
        player().Level = c.level;
        Quorrel::GameCtrl::Instance().activityScoreMulti = c.multi;
        league().AddRankScore(1);
        h->step(30);
        EXPECT_EQ(record().Score, c.score);
        EXPECT_EQ(requests(eventstest::kScore) - posts0, c.posts);
        EXPECT_EQ(requests(eventstest::kWindows) - fetches0, c.fetches);
    }
    // The factor lives in the global GameCtrl and would otherwise double the scores of later
    // tests.
    Quorrel::GameCtrl::Instance().activityScoreMulti = 1;
}

TEST_F(RankLogicTest, PostsCarryTheTotalAndTheFirstPlacingMarksTheStartLevel) {
    running(4);
    record().Score = 4;
    answerScore(12, 3);
    league().AddRankScore(1);
    ASSERT_TRUE(posts(1));
    // Copied, because posted() returns a temporary list that is gone after this statement.
    const auto first = posted(eventstest::kScore)[0];
    EXPECT_EQ(first["playerId"], self());
    EXPECT_EQ(first["times"], 4);
    EXPECT_EQ(first["score"], 5) << "the absolute total";
    // The record had no rank before this post, so the old rank is 0 although the reply brings 3.
    EXPECT_EQ(league().oldRank, 0);
    EXPECT_EQ(record().Rank, 3);
    EXPECT_EQ(record().GroupID, 12);
    EXPECT_EQ(record().LastRank, 3);
    EXPECT_EQ(record().ActivityOpenStartLevel, 31);

    player().Level = 33;
    answerScore(12, 1);
    league().AddRankScore(1);
    ASSERT_TRUE(posts(2));
    EXPECT_EQ(posted(eventstest::kScore)[1]["score"], 6);
    EXPECT_EQ(league().oldRank, 3) << "the rank before this post";
    EXPECT_EQ(record().Rank, 1);
    EXPECT_EQ(record().LastRank, 3) << "set only while 0";
    EXPECT_EQ(record().ActivityOpenStartLevel, 31) << "only the first placing";

    // Both attempts fail: the point stays saved, the placing stays as it was.
    server->answerRaw(eventstest::kScore, 500, "");
    league().AddRankScore(1);
    // Two posts went out before, and the failing one is tried twice, which makes four in all.
    ASSERT_TRUE(posts(4));
    EXPECT_EQ(record().Score, 7);
    EXPECT_EQ(record().Rank, 1);
    EXPECT_EQ(engine::Log::count("UpdateScore Failed", engine::LogLevel::Warning), 1u)
        << "logged, nothing more";
}

// A score whose post failed has no rank, and without a rank the end of the period gives no Result.
// The next period then takes the point over instead of dropping it.
TEST_F(RankLogicTest, AnUnconfirmedScoreIsNoResultAndMovesIntoTheNextPeriod) {
    saveWindows(4, -60, 2, 2, 600);
    record().IsFirstStart = false;
    league().refreshData();
    server->answerRaw(eventstest::kScore, 500, "");
    league().AddRankScore(1);
    // The failed post and its one retry; the rank is still 0 afterwards because no reply ever
    // brought one.
    ASSERT_TRUE(posts(2));
    ASSERT_EQ(record().Rank, 0);
    seconds(3);
    EXPECT_EQ(record().Times, 5);
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go);
    EXPECT_EQ(record().RankTimes, 5);
    EXPECT_EQ(record().Score, 1) << "kept for the new period";
}

TEST_F(RankLogicTest, TheClaimPaysTheOwnRowResetsThePeriodAndFetchesWhenTheNextWindowIsOverToo) {
    // Period 4 ended with the player second; period 5 is over as well.
    saveWindows(4, -1200, -600, -600, -10);
    record().RankTimes = 4;
    record().Score = 9;
    record().Rank = 2;
    record().IsFirstStart = false;
    // The place comes from the scores: 9 stands between 12 and 1, so the player is second and
    // reward row 2 applies.
    league().GetRankList({member("rival", 12), member(self(), 9), member("other", 1)});
    league().refreshData();
    ASSERT_EQ(league().CurrentStatus, RankActivityStatus::Result);
    const int cash = player().Cash;
    const int hints = player().getItemNum(Quorrel::ItemType::Hint);
    // Prepared before the claim, because the claim itself sends the request later on.
    server->answer(eventstest::kWindows, windows(6, -5, 1800, 1800, 3600));

    // Payment, reset and the move to period 5 are done when the call returns. Only the delayed
    // fetch is left for finish() to run to its end.
    auto claim = league().getRewardAndResetRank();
    EXPECT_EQ(player().Cash, cash + 200);
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Hint), hints + 1);
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0]["Rank"], 2);
    EXPECT_EQ(payouts[0]["RewardCash"], 200);
    EXPECT_EQ(payouts[0]["HintNum"], 1);
    EXPECT_EQ(payouts[0]["ShuffleNum"], 1);
    EXPECT_EQ(payouts[0]["GridNum"], 1);
    EXPECT_EQ(record().Score, 0);
    EXPECT_TRUE(record().RankList.empty());
    EXPECT_TRUE(record().IsFirstStart);
    // After the reset, -1 stands for having no group; the next placing brings a new id.
    EXPECT_EQ(record().GroupID, -1);
    EXPECT_EQ(record().Times, 5);
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::None);

    seconds(4.5);
    EXPECT_EQ(requests(eventstest::kWindows), 0u) << "the fetch waits five seconds";
    ASSERT_TRUE(finish(*h, claim));
    EXPECT_EQ(requests(eventstest::kWindows), 1u);
    EXPECT_EQ(record().Times, 6);
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go);
    EXPECT_EQ(record().RankTimes, 6);
}

TEST_F(RankLogicTest, AClaimWithoutAnOwnRowOrOfAnUncoveredRankPaysNothing) {
    const int cash = player().Cash;
    // Unlike in the test above, period 5 still runs for 600 s, so the status is Go right after the
    // claim.
    saveWindows(4, -1200, -600, -600, 600);
    record().Score = 3;
    record().Rank = 25;
    league().GetRankList({member("rival", 12)});
    auto none = league().getRewardAndResetRank();
    EXPECT_TRUE(payouts.empty()) << "no own row: nothing to report";
    EXPECT_EQ(record().Score, 0);
    EXPECT_EQ(league().CurrentStatus, RankActivityStatus::Go) << "the next period runs";

    std::vector<Quorrel::GroupPlayerRankInfo> group;
    // The bots score 50 down to 27, which puts the player's single point in place 25. The last
    // reward row ends at 20, so the own row exists but its reward list is empty.
    for (int i = 0; i < 24; ++i) group.push_back(member("bot" + std::to_string(i), 50 - i));
    group.push_back(member(self(), 1));
    league().GetRankList(group);
    ASSERT_TRUE(row(self())->rewardList.empty());
    auto uncovered = league().getRewardAndResetRank();
    ASSERT_EQ(payouts.size(), 1u) << "reported although empty";
    EXPECT_EQ(payouts[0]["Rank"], 25);
    EXPECT_EQ(payouts[0]["RewardCash"], 0);
    EXPECT_EQ(player().Cash, cash);
    EXPECT_TRUE(record().RankList.empty());
}

// The intro is due only while a level is being played, of the regular type, from the league's
// level on, and while IsFirstStart is set. The test changes one condition at a time and restores
// it, so each refusal has a single cause.
TEST_F(RankLogicTest, TheIntroIsDueOncePerRunningPeriodInARegularLevel) {
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ctrl.isGaming = true;
    ctrl.PlayingType = Quorrel::PuzzleType::Regular;
    saveWindows(4, -60, 600, 600, 1200);
    league().refreshData();
    auto& intro = logics().RankWindowUILogic;
    EXPECT_TRUE(intro.IsNeedToShow());
    player().Level = 29;
    EXPECT_FALSE(intro.IsNeedToShow()) << "below the league's level";
    player().Level = 31;
    ctrl.PlayingType = Quorrel::PuzzleType::DC;
    EXPECT_FALSE(intro.IsNeedToShow()) << "not in a daily level";
    ctrl.PlayingType = Quorrel::PuzzleType::Regular;
    // Showing the intro clears IsFirstStart, which is also what lets wins score from then on.
    intro.Show();
    EXPECT_FALSE(record().IsFirstStart);
    EXPECT_FALSE(intro.IsNeedToShow());
    // GameCtrl outlives this test, so the running level is switched off again.
    ctrl.isGaming = false;
}

}  // namespace
