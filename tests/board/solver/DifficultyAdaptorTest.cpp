/*
 * Checks how the difficulty adaptor turns track events into the solver's difficulty. The tests
 * trigger level starts, failures and tool uses, which the adaptor counts in the LevelDiffData
 * record. AdjustRegular() then judges those counts, may close a five-level window, and passes the
 * result on through AIConfig. Events therefore have to come before the adjustment that should see
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/solver/AIConfig.h"
#include "board/solver/LevelDiffAutoAdaptor.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/JsonMapper.h"
#include "tests/foundation/StatsFixture.h"

namespace {

using Quorrel::DataMng;
using Quorrel::PuzzleType;

/// The adaptor listening on the bus, over levels 40 to 130 whose rows ease after two failures,
/// expect 1 to 3 failures per window and start at a base difficulty of 0.5; level 126's range
/// cannot be read.
class DifficultyAdaptor : public testrecords::StatsTest {
  protected:
    void SetUp() override {
        StatsTest::SetUp();
        std::string rows;
        for (int id = 1; id <= 130; ++id)
            rows += std::to_string(id) + "\t0^0^0^1\t\t0\t\t\t0\t0\t" + (id == 126 ? "1/3" : "1-3") +
                    "\t0.5\t2\t\n";
        setLevels(rows);
        adaptor.Init();
        // Drops what the setup logged, so that the message counts in the tests cover only their
        // own steps.
        engine::Log::clearMemory();
    }

    Quorrel::LevelDiffData& data() { return DataMng::Instance().LevelDiffData; }
    /// The player at `level` has started it and ended it `fails` times.
    void failAt(int level, int fails) {
        DataMng::Instance().PlayerData.Level = level;
        play(PuzzleType::Regular, level);
        // Each quit counts as one failure; with `fails` 0 the level is only started. The
        // adjustment is left to a later start().
        for (int i = 0; i < fails; ++i) Quorrel::LevelQuitTrackEvent().Trigger();
    }
    // Starts the level again and returns its difficulty. A restart keeps the failure counts, so
    // failures made through failAt() are judged here.
    float start(int level) {
        DataMng::Instance().PlayerData.Level = level;
        play(PuzzleType::Regular, level);
        return adaptor.AdjustRegular();
    }

    Quorrel::LevelDiffAutoAdaptor adaptor;
};

TEST_F(DifficultyAdaptor, WindowsCloseEveryFiveLevelsPast101) {
    struct Case {
        const char* what;
        int level;
        int fails;
        bool paid;
        int diffBefore;
        int diffAfter;
        bool closes;
    };
    // Windows close at 106, 111, 116, 121 and 126. With 1 to 3 failures expected, 0 raises the
    // difficulty from 1 to 2, 4 lower it from 2 to 1, and 3, the upper bound, still keep it.
    const Case cases[] = {
        {"101 never closes", 101, 0, false, 1, 1, false},
        {"106: fewer failures than expected, harder", 106, 0, false, 1, 2, true},
        {"already at the top", 106, 0, false, 2, 2, true},
        {"more failures than expected, easier", 111, 4, false, 2, 1, true},
        {"inside the range, kept", 116, 3, false, 1, 1, true},
        {"a paid window keeps it", 121, 0, true, 1, 1, true},
        {"an unreadable range keeps it", 126, 0, false, 1, 1, true},
        {"not a closing level", 107, 0, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        // A fresh record per case: 106 comes twice, and a level that has closed its window does
        // not close it again.
        data() = Quorrel::LevelDiffData();
        data().RegularDiff = c.diffBefore;
        failAt(c.level, c.fails);
        if (c.paid) Quorrel::HintTrackEvent().Trigger();
        // Looked at before start(), since closing the window clears the flag.
        EXPECT_EQ(data().RegularHasPaid, c.paid) << c.what;
        start(c.level);
        EXPECT_EQ(data().RegularDiff, c.diffAfter) << c.what;
        EXPECT_EQ(data().RegularAdjustLevelId, c.closes ? c.level : 0) << c.what;
        EXPECT_EQ(data().RegularPerAdjustFailNum, c.closes ? 0 : c.fails) << c.what;
        EXPECT_FALSE(data().RegularHasPaid && c.closes) << c.what;
    }
    // Only the 126 case meets the bad range, so the whole table logs one message.
    EXPECT_EQ(engine::Log::count("Step2FailureNum \"1/3\" is not a-b"), 1u);
}

TEST_F(DifficultyAdaptor, ALevelClosesItsWindowOnce) {
    data().RegularDiff = 1;
    DataMng::Instance().PlayerData.Level = 106;
    play(PuzzleType::Regular, 3);
    adaptor.AdjustRegular();
    ASSERT_EQ(data().RegularDiff, 2) << "the player's level counts, not the replayed level 3";
    EXPECT_EQ(data().RegularCurLevelId, 106);
    failAt(106, 1);
    data().RegularDiff = 1;
    start(106);
    EXPECT_EQ(data().RegularDiff, 1);
    // One failure is inside 1 to 3, so the difficulty would stay at 1 even if the window closed
    // again. The count does tell, as closing would reset it to 0.
    EXPECT_EQ(data().RegularPerAdjustFailNum, 1) << "the window of 106 stays open";
}

TEST_F(DifficultyAdaptor, FailuresOnOneLevelEaseItStepByStepUntilANewLevel) {
    // DownTileDiff 0.5 and two steps: 0.5f + 0.2f in single precision.
    EXPECT_EQ(start(40), 0.5f + 0.1f * 2);
    EXPECT_TRUE(Quorrel::AIConfig::Instance()->IsAdjust);
    EXPECT_EQ(Quorrel::AIConfig::Instance()->Difficulty, 0.5f + 0.1f * 2);
    failAt(40, 1);
    EXPECT_EQ(start(40), 0.5f + 0.1f * 2) << "one failure of two";
    failAt(40, 1);
    EXPECT_EQ(start(40), 0.5f + 0.1f * 1);
    // Failures add up over restarts of one level: 2 give 0.6 and 4 give 0.5. After 6 the value
    // stops at the base, while the recorded change still goes on to -3.
    failAt(40, 2);
    EXPECT_EQ(start(40), 0.5f);
    failAt(40, 2);
    EXPECT_EQ(start(40), 0.5f) << "no lower than the base";
    EXPECT_EQ(data().RegularDiffChangeInLevel, -3);
    EXPECT_EQ(data().RegularPerAdjustFailNum, 0) << "below 101 no window counts";
    EXPECT_EQ(start(41), 0.5f + 0.1f * 2) << "a new level starts again";
    EXPECT_EQ(data().RegularCurLevelFailNum, 0);
    EXPECT_EQ(data().RegularDiffChangeInLevel, 0);
}

TEST_F(DifficultyAdaptor, OnlyRegularLevelsCountAndToolsOnlyFrom101) {
    // The player stands past 101, where tools count, so only the DC level keeps the shuffle from
    // setting the paid flag.
    DataMng::Instance().PlayerData.Level = 120;
    play(PuzzleType::DC, 3);
    Quorrel::LevelFailOutOfCellTrackEvent().Trigger();
    Quorrel::ShuffleTrackEvent().Trigger();
    EXPECT_EQ(data().DCPerAdjustFailNum, 1);
    EXPECT_EQ(data().RegularCurLevelFailNum, 0);
    EXPECT_FALSE(data().RegularHasPaid);

    play(PuzzleType::None, 0);
    Quorrel::LevelFailTimeoutTrackEvent().Trigger();
    // The sum is still the 1 from the DC failure: under PuzzleType::None the timeout is counted
    // nowhere.
    EXPECT_EQ(data().DCPerAdjustFailNum + data().RegularCurLevelFailNum, 1);

    failAt(60, 1);
    Quorrel::OutOfCellContinueTrackEvent().Trigger();
    Quorrel::GridTrackEvent().Trigger();
    EXPECT_FALSE(data().RegularHasPaid) << "before 101";
    // The same continue event as at level 60, so the player's level alone makes the difference.
    failAt(120, 0);
    Quorrel::OutOfCellContinueTrackEvent().Trigger();
    EXPECT_TRUE(data().RegularHasPaid);
}

TEST_F(DifficultyAdaptor, ALevelWithoutARowPlaysAtTheStepsAlone) {
    // The rows end at 130, so the base counts as 0 and two steps of 0.1 remain.
    EXPECT_EQ(start(500), 0.1f * 2);
    EXPECT_EQ(engine::Log::count("no level row for 500"), 1u);
}

TEST_F(DifficultyAdaptor, TheRecordReadsBackFromDiskEqual) {
    failAt(106, 2);
    Quorrel::HintTrackEvent().Trigger();
    // 107 closes no window, so the failures counted at 106 are not reset before the record is
    // saved.
    start(107);
    failAt(107, 1);
    const std::string saved = Vastrel::Data::JsonMapper::ToText(data());
    EXPECT_EQ(Vastrel::Data::JsonMapper::ToText(restart().LevelDiffData), saved);
    // If the record still held its defaults, a restart that lost everything would read back equal
    // too.
    Quorrel::LevelDiffData fresh;
    EXPECT_NE(saved, Vastrel::Data::JsonMapper::ToText(fresh));
}

}  // namespace
