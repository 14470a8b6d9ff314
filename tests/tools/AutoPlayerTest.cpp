/*
 * Checks the auto player in two layers: the text helpers with hand-made stage results, and the
 * headless runner on small one-row boards. The text tests pin exact strings, so a changed tab,
 * space or rounding fails them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/board/model/BoardFixture.h"
#include "tools/AutoPlayRunner.h"
#include "tools/AutoPlayText.h"

namespace {

using Quorrel::AnalysisResult;
using Quorrel::AutoPlayText;

AnalysisResult stageOf(int tiles) {
    AnalysisResult r;
    r.totalNum = tiles;
    return r;
}

TEST(AutoPlayer, FinishRateIsTheShareOfTheStoppingStage) {
    struct Case {
        int taps;
        int stage1;
        int stage2;  // 0: no second stage
        float rate;
    };
    // Taps use up stage 1 first: 50 taps leave 10 for the 20 tiles of stage 2, which gives 0.5.
    // Exactly 40 taps still count as stage 1 finished, 1.0, and not as 0 of stage 2.
    for (const Case c : {Case{30, 40, 20, 0.75f}, Case{50, 40, 20, 0.5f}, Case{40, 40, 20, 1.0f},
                         Case{10, 40, 0, 0.25f}, Case{0, 40, 20, 0.0f}}) {
        const auto r2 = c.stage2 ? std::optional(stageOf(c.stage2)) : std::nullopt;
        EXPECT_FLOAT_EQ(AutoPlayText::FinishRate(c.taps, stageOf(c.stage1), r2), c.rate) << c.taps;
    }
}

TEST(AutoPlayer, PercentsRoundHalvesToEven) {
    // Both halves go to the even neighbour, 12.5 down and 13.5 up. The share 0.125 below is 12.5
    // percent and so prints as 12%.
    EXPECT_EQ(AutoPlayText::RoundPercent(12.5), 12);
    EXPECT_EQ(AutoPlayText::RoundPercent(13.5), 14);
    EXPECT_EQ(AutoPlayText::RoundPercent(74.6), 75);
    EXPECT_EQ(AutoPlayText::Outcome(false, 0.125f, NAN, true), "0 12% ");
    EXPECT_EQ(AutoPlayText::Outcome(false, 0.75f, NAN, true), "0 75% ");
}

TEST(AutoPlayer, TrialLineNamesTheDifficultyOnlyForTargetFive) {
    // The difficulty 0.6 is passed to both parts but must appear once, in front of target 5. NAN
    // is the burden of the failed trial, whose text shows the share instead.
    const std::string line = AutoPlayText::TrialHead(12) + AutoPlayText::TrialPart(5, true, 0, 2.345f, 0.6f) +
                             AutoPlayText::TrialPart(6, false, 0.5f, NAN, 0.6f);
    EXPECT_EQ(line, "AIAutoPlay level:12\tDifficulty:0.6\t5:1 burdenRatio: 2.35\t6:0 50% \t");
    EXPECT_EQ(AutoPlayText::Outcome(true, 0, 2.5f, false), "1 burdenRatio: 2.5");
}

TEST(AutoPlayer, HeadlessRunClearsAOneStageLevelWithRateZero) {
    const auto level = boardtest::level(boardtest::row({1, 2, 1, 2, 1, 2, 3, 3, 3}));
    const auto result = Quorrel::AutoPlayRunner::Run(level, {});
    EXPECT_TRUE(result.cleared);
    // A cleared run reports rate 0, the same as a run that took nothing, so cleared has to be read
    // before the rate.
    EXPECT_EQ(result.finishRate, 0.f);
    EXPECT_EQ(result.stepNum, 9);
    EXPECT_FALSE(std::isnan(result.BurdenRatio));
}

TEST(AutoPlayer, HeadlessRunThatGivesUpReportsTheShareTaken) {
    // One triple, then seven types with no partner: the solver stops after the one triple.
    const auto level = boardtest::level(boardtest::row({1, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto result = Quorrel::AutoPlayRunner::Run(level, {});
    EXPECT_FALSE(result.cleared);
    EXPECT_EQ(result.stepNum, 3);
    // Three steps of the row's ten tiles make 0.3.
    EXPECT_FLOAT_EQ(result.finishRate, 0.3f);
}

}  // namespace
