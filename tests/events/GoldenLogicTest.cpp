/*
 * Tests how the collect event opens, counts points, pays ladder steps and moves on to its next
 * window. A test puts window times and progress into the saved data, directly or through
 * initActivityInfo, and then triggers the logic by an update, by banking points, by leaving a
 * level or by letting time pass. A running level holds back the end of a window and the finish of
 * the ladder until setIsInGame(false) lets the status move. The number of the window chooses the
 * theme and with it the ladder rows.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "level/GameCtrl.h"
#include "tests/events/EventsFixture.h"

namespace {

using Quorrel::ActivityInfo;
using Quorrel::GActivityStatus;
using Quorrel::GActivityType;

class GoldenLogicTest : public eventstest::EventsTest {
  protected:
    /// The current window from `from` to `to` seconds from now, the next far ahead.
    static void window(double from, double to) {
        // These writes go straight into the saved data and start nothing; the status stays as it
        // was until the logic is next updated.
        saved().startTime = at(from);
        saved().endTime = at(to);
        saved().nStartTime = at(3600);
        saved().nEndTime = at(4500);
        saved().nextTimes2 = saved().nextTimes + 1;
    }
    /// A running window numbered `times` (even: Didudo Roza) whose progress is saved.
    static void running(int times) {
        // The window has 600 seconds left and the next begins 300 seconds after its end, so
        // nothing expires during a test that steps little or no time.
        const ActivityInfo current{times, nowMs() - 60'000, nowMs() + 600'000};
        const ActivityInfo next{times + 1, nowMs() + 900'000, nowMs() + 1'800'000};
        golden().initActivityInfo(&current, &next);
    }
};

TEST_F(GoldenLogicTest, EachStatusMovesByTheFirstMatchingRow) {
    struct Case {
        const char* name;
        GActivityStatus from;
        double start, end;  // seconds from now
        bool inGame;
        bool allSteps;
        GActivityStatus to;
        float seconds;  // -2: the seconds left before, unchanged
    };
    const Case cases[] = {
        {"None stays", GActivityStatus::None, -10, 10, false, false, GActivityStatus::None, -1},
        {"NotReady opens", GActivityStatus::NotReady, -10, 100, false, false, GActivityStatus::Go, 100},
        {"NotReady missed the window", GActivityStatus::NotReady, -100, -10, false, false,
         GActivityStatus::Over, -1},
        {"NotReady waits", GActivityStatus::NotReady, 50, 100, false, false, GActivityStatus::NotReady, -2},
        {"Go ends", GActivityStatus::Go, -100, -10, false, false, GActivityStatus::Over, -1},
        {"Go's end waits for the level", GActivityStatus::Go, -100, -10, true, false, GActivityStatus::Go,
         -2},
        {"Go finishes the ladder", GActivityStatus::Go, -10, 100, false, true, GActivityStatus::Finish, 100},
        {"Go finishes after the level", GActivityStatus::Go, -10, 100, true, true, GActivityStatus::Go, -2},
        {"Ready is left alone", GActivityStatus::Ready, -100, -10, false, false, GActivityStatus::Ready, -2},
        {"Finish ends", GActivityStatus::Finish, -100, -10, false, true, GActivityStatus::Over, -1},
        {"Finish waits", GActivityStatus::Finish, -10, 100, false, true, GActivityStatus::Finish, -2},
        {"Over reopens", GActivityStatus::Over, -10, 100, false, false, GActivityStatus::Go, 100},
        {"Over waits for the start", GActivityStatus::Over, 50, 100, false, false, GActivityStatus::NotReady,
         50},
        {"Over past the end does nothing", GActivityStatus::Over, -100, -10, false, false,
         GActivityStatus::Over, -2},
        // A window ending before it begins is over, never ahead.
        {"Over with an end before the start stays", GActivityStatus::Over, 3600, -3600, false, false,
         GActivityStatus::Over, -2},
        {"NotReady with an end before the start ends", GActivityStatus::NotReady, 3600, -3600, false, false,
         GActivityStatus::Over, -1},
    };
    // The rows share one logic object, so the loop sets up the fields a row depends on again
    // before the update.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        golden().Init();
        saved().nextTimes = saved().times = 4;
        // Both themes have three steps, so a rewardStep of 3 means the whole ladder has been paid.
        saved().rewardStep = c.allSteps ? 3 : 0;
        window(c.start, c.end);
        // Assigning the field, instead of calling the activity's own update, tells no listener and
        // starts no countdown.
        golden().activity.status = c.from;
        // Seven is a marker: rows that expect -2 must still find it afterwards, which shows that
        // no new countdown was set.
        golden().activity.leftTime = 7;
        golden().isInGame = c.inGame;
        golden().toNext = true;  // the row's own answer, without the move to the next window
        engine::Log::clearMemory();
        golden().updateStatus();
        EXPECT_EQ(golden().activity.status, c.to);
        EXPECT_NEAR(golden().activity.leftTime, c.seconds == -2 ? 7.f : c.seconds, 0.1);
        EXPECT_EQ(engine::Log::count("status updates do not settle"), 0u);
    }
}

TEST_F(GoldenLogicTest, TheWindowNumbersParityPicksTheThemeAndItsLadder) {
    // Seven is odd, which selects the second theme and the rows with Id 11 to 13.
    running(7);
    EXPECT_EQ(golden().activity.type, GActivityType::CakeMadness);
    EXPECT_EQ(golden().getActivityRewardMaxStep(), 3);
    ASSERT_NE(golden().getActivityStepReward(1), nullptr);
    EXPECT_EQ(golden().getActivityStepReward(1)->Id, 11);
    EXPECT_EQ(golden().getStepRewardCount(3), 20);
    EXPECT_EQ(golden().getStepRewardCount(9), 20) << "beyond the ladder reads its last step";
    // The result is the largest cash amount in the theme's ladder, here out of 70, 0 and 200.
    EXPECT_EQ(golden().getMaxStepRewardCoins(), 200);

    golden().Init();
    running(8);
    EXPECT_EQ(golden().activity.type, GActivityType::CoffeeTime);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    // Row 2 pays one shuffle and two hints. Its other reward columns are 0 and add no entry, so
    // the list has two.
    const auto box = golden().getStepReward(2);
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[0].type, Quorrel::RewardType::Shuffle);
    EXPECT_EQ(box[1].type, Quorrel::RewardType::Hint);
    EXPECT_EQ(box[1].count, 2);
}

TEST_F(GoldenLogicTest, ANewWindowNumberResetsTheSavedProgressAndTheSameKeepsIt) {
    saved().times = 8;
    saved().score = 9;
    saved().rewardStep = 1;
    saved().popStart = false;
    // The saved number is already 8, so this counts as the same window and the points survive.
    running(8);
    EXPECT_EQ(saved().score, 9);
    EXPECT_FALSE(golden().checkIsNewTimes());
    golden().Init();
    // Ten differs from the saved 8, so score and step return to 0 and the intro is due again.
    running(10);
    EXPECT_EQ(saved().score, 0);
    EXPECT_EQ(saved().rewardStep, 0);
    EXPECT_TRUE(saved().popStart);
    EXPECT_TRUE(golden().checkIsNewTimes());
}

TEST_F(GoldenLogicTest, BankingPaysEveryStepReachedAndKeepsTheRest) {
    running(8);
    golden().isInGame = true;
    saved().score = 8;
    const int cash = player().Cash;
    // The banked total is 8 + 20 = 28. Step 1 takes 10 and leaves 18, step 2 takes 15 and leaves
    // 3, and step 3 needs 20, so 3 points stay saved.
    golden().gameScore = 20;
    golden().addGoldenToPlayer();
    EXPECT_EQ(saved().score, 3);
    EXPECT_EQ(saved().rewardStep, 2);
    EXPECT_EQ(golden().gameScore, 0);
    EXPECT_EQ(golden().gameTotalGetScore, 20);
    // Step 2 pays no cash, so the 50 of step 1 is the whole gain.
    EXPECT_EQ(player().Cash, cash + 50);
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Hint), 2);
    ASSERT_EQ(golden().newRewardList.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Both entries carry the score from before banking, 8, and not what was left after the
        // first step.
        EXPECT_EQ(golden().newRewardList[i].originGold, 8);
        EXPECT_EQ(golden().newRewardList[i].gameTotalGetCount, 20);
        EXPECT_EQ(golden().newRewardList[i].rewardStep, i + 1);
    }
    ASSERT_EQ(stages.size(), 2u);
    // AType follows the theme: 0 here for the even window, 1 in the next test for window 9.
    EXPECT_EQ(stages[0]["AType"], 0);
    EXPECT_EQ(stages[0]["Stage"], 1);
    EXPECT_EQ(stages[0]["RewardCash"], 50);
    EXPECT_EQ(stages[1]["HintNum"], 2);
    EXPECT_EQ(stages[1]["ShuffleNum"], 1);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    EXPECT_TRUE(golden().checkStepReward());
}

TEST_F(GoldenLogicTest, TheLastStepDropsTheRemainderAndFinishesOnceNoLevelRuns) {
    running(9);
    saved().rewardStep = 2;
    saved().score = 15;
    golden().isInGame = true;
    // 15 + 12 = 27 covers the 20 of the last step. The 7 points left over have no further step to
    // count toward, so the score becomes 0.
    golden().gameScore = 12;
    golden().addGoldenToPlayer();
    EXPECT_EQ(saved().rewardStep, 3);
    EXPECT_EQ(saved().score, 0);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]["AType"], 1);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    // Leaving the level updates the status by itself; the test makes no separate call for it.
    golden().setIsInGame(false);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Finish);
    // Finish keeps counting down to the end of the window, which was set 600 seconds ahead.
    EXPECT_NEAR(golden().activity.leftTime, 600, 1);
}

TEST_F(GoldenLogicTest, AWindowEndingMidLevelWaitsThenMovesToTheNextTheme) {
    const ActivityInfo current{8, nowMs() - 60'000, nowMs() + 2'000};
    const ActivityInfo next{9, nowMs() + 10'000, nowMs() + 60'000};
    golden().initActivityInfo(&current, &next);
    golden().setIsInGame(true);
    golden().gameGetGolden(1);
    // The multiplier applies to points collected from now on. The first call gave 1 and this one
    // gives 2, which makes the 3 points banked below.
    Quorrel::GameCtrl::Instance().activityScoreMulti = 2;
    EXPECT_EQ(golden().gameGetGolden(1), 2);
    // The two-second window needs three seconds to count down, so four are enough for its end to
    // arrive while the level still runs.
    seconds(4);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    EXPECT_EQ(golden().activity.leftTime, -1);
    golden().addGoldenToPlayer();  // banking ignores the status
    EXPECT_EQ(saved().score, 3);
    golden().setIsInGame(false);
    // Once the level ends, the logic passes through the end of window 8 and takes over window 9.
    // That one starts 10 seconds after the beginning of the test and only about 4 have passed, so
    // it is not ready yet.
    EXPECT_EQ(golden().activity.status, GActivityStatus::NotReady);
    EXPECT_FALSE(golden().toNext);
    // About 6 seconds were left until the start, and the countdown adds one, so 8 are enough to
    // open the window.
    seconds(8);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    EXPECT_EQ(golden().activity.type, GActivityType::CakeMadness);
    EXPECT_EQ(saved().score, 0) << "a new window, new progress";
}

TEST_F(GoldenLogicTest, AFirstReplyAlreadyOverStaysOver) {
    const ActivityInfo current{8, nowMs() - 600'000, nowMs() - 60'000};
    // The next window is over as well, so the saved data offers nothing to move on to.
    const ActivityInfo next{9, nowMs() - 50'000, nowMs() - 10'000};
    player().Level = 41;
    golden().initActivityInfo(&current, &next);
    // The server has a running window to offer, so a request would be able to reopen the event.
    // The status and the request count together show that none was made.
    server->answer(eventstest::kRoute, windows(10, -60, 600, 900, 1800));
    h->step(30);
    golden().updateStatus();
    h->step(30);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Over);
    EXPECT_EQ(requests(eventstest::kRoute), 0u) << "no move to the next window in this run";
}

TEST_F(GoldenLogicTest, ARestartCancelsTheOldCountdown) {
    const ActivityInfo current{8, nowMs() + 1'000, nowMs() + 60'000};
    const ActivityInfo next{9, nowMs() + 90'000, nowMs() + 120'000};
    golden().initActivityInfo(&current, &next);
    EXPECT_EQ(golden().activity.status, GActivityStatus::NotReady);
    golden().Init();
    // The countdown to the start would have ended after 1 + 1 seconds and opened the window. Three
    // seconds without a change show that Init cancelled it.
    seconds(3);
    EXPECT_EQ(golden().activity.status, GActivityStatus::None);
}

TEST_F(GoldenLogicTest, TheIntroIsOfferedInGoWithPopStartOutsideDailyLevels) {
    running(8);
    EXPECT_TRUE(golden().IsNeedToShow());
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ctrl.isGaming = true;
    ctrl.PlayingType = Quorrel::PuzzleType::DC;
    EXPECT_FALSE(golden().IsNeedToShow());
    ctrl.isGaming = false;
    saved().popStart = false;
    EXPECT_FALSE(golden().IsNeedToShow());
    // Setting popStart back to true leaves the Finish status as the one reason for the last
    // refusal.
    saved().popStart = true;
    golden().activity.status = GActivityStatus::Finish;
    EXPECT_FALSE(golden().IsNeedToShow());
}

TEST_F(GoldenLogicTest, LeftTimeRoundsHalvesToEven) {
    // 2.5 and 3.5 lie exactly between two whole numbers and go to the even one, 2 and 4. Rounding
    // halves up would turn 2.5 into 3. The -1 of a stopped countdown passes through unchanged.
    for (auto [left, whole] :
         std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {9.09f, 9}, {-1.f, -1}}) {
        golden().activity.leftTime = left;
        EXPECT_EQ(golden().getLeftTime(), whole) << left;
    }
}

}  // namespace
