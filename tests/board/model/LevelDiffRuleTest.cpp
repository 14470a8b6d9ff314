/*
 * Checks the arithmetic that turns a player's and a level's difficulty steps into a float, and the
 * limits on changing the player's step.
 */
#include <gtest/gtest.h>

#include "board/content/LevelDiffData.h"
#include "board/model/LevelDiffRule.h"

using Quorrel::LevelDiffData;
using Quorrel::LevelDiffRule;

// The player's adjustment and the level's own easing add up, kept within 0 and 2 steps of 0.1.
TEST(LevelDiffRule, StepsAddUpWithinTheRangeInSinglePrecision) {
    struct Case {
        int diff, changeInLevel;
        float expected;
    };
    // The sum is what ends up limited: 2 - 1 gives one step, 0 - 3 is held at none and 2 + 3 at
    // two.
    for (const Case c : {Case{2, 0, 0.5f + 0.1f * 2}, Case{1, 0, 0.5f + 0.1f}, Case{2, -1, 0.5f + 0.1f},
                         Case{0, -3, 0.5f}, Case{2, 3, 0.5f + 0.1f * 2}}) {
        LevelDiffData data;
        data.RegularDiff = c.diff;
        data.RegularDiffChangeInLevel = c.changeInLevel;
        // The comparison is exact, so the expected values repeat the float arithmetic; working in
        // double could differ in the last bit.
        EXPECT_EQ(LevelDiffRule::DownTileDifficulty(0.5f, data), c.expected)
            << c.diff << " " << c.changeInLevel;
    }
    EXPECT_EQ(LevelDiffRule::DownTileDifficulty(0.5f, LevelDiffData()), 0.5f + 0.1f * 2)
        << "a new player starts at the top";
}

TEST(LevelDiffRule, ChangeDiffStaysWithinTheRange) {
    struct Case {
        int diff, change, expected;
    };
    for (const Case c : {Case{1, 1, 2}, Case{2, 1, 2}, Case{1, -1, 0}, Case{0, -1, 0}})
        EXPECT_EQ(LevelDiffRule::ChangeDiff(c.diff, c.change), c.expected) << c.diff << " " << c.change;
}
