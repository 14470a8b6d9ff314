/*
 * Drives the per-level statistics by raising track events and checks what they leave behind. A
 * test sets the player's level, starts a puzzle, raises in-level events and then ends the attempt
 * with a win, a fail or a quit. Results are read from three places: the stored map keyed by level
 * number, the logic's current attempt, and the records that restart() hands back, which show what
 * had been saved. The start must come first, because it picks the level that later events count
 * towards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/tracking/LevelStatLogic.h"
#include "foundation/tracking/PlayerStatLogic.h"
#include "tests/foundation/StatsFixture.h"

namespace {

using Quorrel::LevelStatInfo;
using Quorrel::LevelStatLogic;
using Quorrel::PuzzleType;

class LevelStats : public testrecords::StatsTest {
  protected:
    void SetUp() override {
        StatsTest::SetUp();
        logic.Init();
        players.Init();
    }
    std::map<int, LevelStatInfo>& stored() {
        return Quorrel::DataMng::Instance().LevelStatData.Level2StatInfo;
    }
    void setPlayerLevel(int level) { Quorrel::DataMng::Instance().PlayerData.Level = level; }

    // The start event carries no level of its own, so play() has to set the running puzzle before
    // the trigger.
    void start(PuzzleType type, int id) {
        play(type, id);
        Quorrel::LevelStartTrackEvent e;
        e.Trigger();
    }
    // The cost is assigned only when the event type has a CostCash member, which lets steps, fails
    // and quits go through the same helper. For a type without that member a given cost is dropped
    // silently.
    template <class T>
    void raise(int cost = 0) {
        T e;
        if constexpr (requires { e.CostCash; }) e.CostCash = cost;
        e.Trigger();
    }
    void advanceMs(int64_t ms) { harness->platform().wallClockMs += ms; }

    LevelStatLogic logic;
    // The tool events reach this logic too, which is why a wrongly typed one is logged twice
    // further down.
    Quorrel::PlayerStatLogic players;
};

TEST_F(LevelStats, StartsOfALevelCountWhileEachAttemptStartsFromZero) {
    setPlayerLevel(5);
    start(PuzzleType::Regular, 5);
    EXPECT_EQ(stored().at(5).StartTimes, 1);
    raise<Quorrel::LevelStepTrackEvent>();
    raise<Quorrel::HintTrackEvent>(200);
    raise<Quorrel::LevelFailOutOfCellTrackEvent>();
    EXPECT_EQ(stored().at(5).HintNum, 1);
    EXPECT_EQ(logic.curLevel, LevelStatLogic::InvalidLevel);

    start(PuzzleType::Regular, 5);
    // Nothing has ended the second attempt yet, so a StartTimes of 2 here shows that the start
    // itself saves. The step, the hint and the 200 cash of the failed attempt are gone from the
    // record, while the start count carries on.
    const LevelStatInfo& second = restart().LevelStatData.Level2StatInfo.at(5);
    EXPECT_EQ(second.StartTimes, 2);
    EXPECT_EQ(second.HintNum, 0);
    EXPECT_EQ(second.StepNum, 0);
    EXPECT_EQ(second.CashConsume, 0);
}

TEST_F(LevelStats, AWinIsRecordedAndTheReplayAfterItOnlyInMemory) {
    setPlayerLevel(5);
    start(PuzzleType::Regular, 5);
    for (int i = 0; i < 3; ++i) raise<Quorrel::LevelStepTrackEvent>();
    raise<Quorrel::HintTrackEvent>(200);
    raise<Quorrel::HintTrackEvent>(0);  // from the stock
    raise<Quorrel::OutOfCellContinueTrackEvent>(150);
    raise<Quorrel::ShuffleTrackEvent>(60);
    raise<Quorrel::GridTrackEvent>(0);
    raise<Quorrel::TimeoutContinueTrackEvent>(99);
    advanceMs(42000);
    // The copy is taken while LevelSucc is still being delivered. Its match with the stored record
    // shows that the attempt was already closed, duration included, when this listener ran.
    LevelStatInfo seenByTracker;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "LevelSucc", Vastrel::Track::TrackListener::keyed(this, "low", [&](Vastrel::Track::TrackEvent&) {
            seenByTracker = *logic.GetCurLevelStatInfo();
        }));
    raise<Quorrel::LevelSuccTrackEvent>();  // raised before the player's level goes up
    // Held by value, because the stored entry is compared with it again after the replay; a
    // reference would compare the entry with itself.
    const LevelStatInfo won = stored().at(5);
    EXPECT_EQ(won.StepNum, 3);
    EXPECT_EQ(won.HintNum, 2);
    EXPECT_EQ(won.OutOfCellNum, 1);
    EXPECT_EQ(won.ShuffleNum, 1);
    EXPECT_EQ(won.GridNum, 1);
    EXPECT_EQ(won.TimeoutNum, 1);
    // The free hint raises HintNum to 2 but adds no cash, and the grid tool was free as well, so
    // the sum is 509.
    EXPECT_EQ(won.CashConsume, 200 + 150 + 60 + 99);
    EXPECT_EQ(won.Duration, 42);
    EXPECT_EQ(seenByTracker.ToString(), won.ToString());
    // The line is written after curLevel has left 5. The expected text stops at "beginTime:" so
    // that the test does not depend on the time printed there.
    EXPECT_EQ(
        engine::Log::count("LevelStatLogic:OnLevelFinish curLevel:-1000000 curLevelStatInfo:(Duration:42 "
                           "ShuffleNum:1HintNum:2GridNum:1 StepNum:3 StartTimes:1) beginTime:"),
        1u);

    // Level 5 is now below the player's 6, which makes this start a replay: StartTimes stays 0 in
    // memory and the quit leaves the stored win untouched.
    setPlayerLevel(6);
    start(PuzzleType::Regular, 5);
    EXPECT_EQ(logic.GetCurLevelStatInfo()->StartTimes, 0);
    raise<Quorrel::LevelStepTrackEvent>();
    raise<Quorrel::LevelQuitTrackEvent>();
    EXPECT_EQ(stored().at(5).ToString(), won.ToString());
    EXPECT_EQ(logic.GetCurLevelStatInfo()->StepNum, 1) << "the finished attempt stays readable";
}

TEST_F(LevelStats, DailyLevelsAreKeyedNegativeAndRecordedOnEveryStart) {
    setPlayerLevel(80);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The key is the negated id, so daily level 12 cannot collide with regular level 12.
        // Although -12 is below the player's 80, the start is still counted and not treated as a
        // replay.
        start(PuzzleType::DC, 12);
        EXPECT_EQ(logic.curLevel, -12);
        raise<Quorrel::LevelQuitTrackEvent>();
    }
    EXPECT_EQ(stored().at(-12).StartTimes, 2);
    EXPECT_EQ(stored().count(12), 0u);
}

TEST_F(LevelStats, DurationRoundsHalvesToEvenAndNeverGoesNegative) {
    setPlayerLevel(1);
    const struct {
        int64_t ms;
        // 2.5 s and 1.5 s both give 2 while 3.5 s gives 4, so a half goes to the even neighbour. A
        // clock set back by 10 s gives 0.
        int seconds;
    } cases[] = {{2500, 2}, {3500, 4}, {1500, 2}, {499, 0}, {2501, 3}, {-10000, 0}};
    for (const auto& c : cases) {
        start(PuzzleType::Regular, 1);
        advanceMs(c.ms);
        raise<Quorrel::LevelFailOutOfCellTrackEvent>();
        EXPECT_EQ(stored().at(1).Duration, c.seconds) << c.ms;
    }
}

TEST_F(LevelStats, AnAttemptCutShortKeepsWhatItsStartSaved) {
    setPlayerLevel(3);
    start(PuzzleType::Regular, 3);
    raise<Quorrel::LevelStepTrackEvent>();
    advanceMs(30000);
    const LevelStatInfo saved = restart().LevelStatData.Level2StatInfo.at(3);
    EXPECT_EQ(saved.StartTimes, 1);
    EXPECT_EQ(saved.StepNum, 0);
    EXPECT_EQ(saved.Duration, 0);
}

TEST_F(LevelStats, InLevelEventsOfAnotherClassAreLoggedAndCountNothing) {
    setPlayerLevel(2);
    start(PuzzleType::Regular, 2);
    for (const char* type :
         {"LevelStep", "Shuffle", "Hint", "Grid", "OutOfCellContinue", "TimeoutContinue"}) {
        Vastrel::Track::TrackEvent wrong(type);
        wrong.Trigger();
        // A plain TrackEvent with a matching type name reaches the listeners but fails their class
        // check. For "Shuffle" the expected count is 1 + 1, one error from each logic; for
        // "LevelStep" it is 1 + 0.
        EXPECT_EQ(
            engine::Log::count(std::string("On") + type + " Error Type:" + type, engine::LogLevel::Error),
            1u + (std::string(type) != "LevelStep"));
    }
    raise<Quorrel::LevelQuitTrackEvent>();
    const LevelStatInfo& info = stored().at(2);
    EXPECT_EQ(
        info.StepNum + info.ShuffleNum + info.HintNum + info.GridNum + info.OutOfCellNum + info.TimeoutNum,
        0);
    EXPECT_EQ(Quorrel::DataMng::Instance().StatData.HintNum, 0);
}

TEST_F(LevelStats, ResetKeepsVersionAndStartsAndTheTextKeepsItsOldSpacing) {
    // Duration is the 6 and StepNum the 7 of this list. The clone is taken before Reset, so it
    // must still show them afterwards.
    LevelStatInfo info{1, 4, 1, 2, 3, 4, 5, 6, 7, 8};
    const LevelStatInfo copy = info.Clone();
    info.Reset();
    EXPECT_EQ(info.ToString(), "Duration:0 ShuffleNum:0HintNum:0GridNum:0 StepNum:0 StartTimes:4");
    EXPECT_EQ(copy.ToString(), "Duration:6 ShuffleNum:1HintNum:2GridNum:3 StepNum:7 StartTimes:4");
    EXPECT_EQ(info.CashConsume + info.OutOfCellNum + info.TimeoutNum, 0);
}

TEST_F(LevelStats, LevelStatisticsStayOutOfTheCloudBundle) {
    setPlayerLevel(1);
    start(PuzzleType::Regular, 1);
    const auto bundle = nlohmann::json::parse(Quorrel::DataMng::Instance().GetAllData());
    EXPECT_FALSE(bundle.contains("LevelStatData"));
    // Shows that the bundle does hold records, so the absence checked above is not just that of an
    // empty bundle.
    EXPECT_TRUE(bundle.contains("StatData"));
}

}  // namespace
