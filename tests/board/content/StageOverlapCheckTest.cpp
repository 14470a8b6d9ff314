/*
 * Checks that a level is refused when a stack covers part of a free tile or of another stack. Each
 * case builds both stages from text and hands them to StageOverlapCheck, which throws an error
 * naming level, stage and the two places.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/content/LevelStep.h"
#include "board/content/MatchLevelData.h"
#include "board/content/StageOverlapCheck.h"
#include "board/content/StageOverlapError.h"
#include "tests/board/content/ListTypePool.h"

namespace {

// The pool only has to cover the few labels used; the checks look at places, not types.
Quorrel::MatchLevelData built(int levelId, const std::string& step1, const std::string& step2) {
    boardtest::ListTypePool pool;
    pool.pool = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Quorrel::MatchLevelData level;
    level.ID = level.Level = levelId;
    level.Step1.SetValue(step1, levelId, pool);
    level.Step2.SetValue(step2, levelId, pool);
    return level;
}

}  // namespace

TEST(StageOverlapCheck, AnOverlappingStackStopsTheLevelNamingLevelStageAndWhat) {
    struct Case {
        const char* step1;
        const char* step2;
        int stage;
        const char* overlap;
    };
    // Places count in half tiles and a tile is two wide, so a stack at 5,1 and a tile at 4,0, one
    // apart each way, share area. The third case shows that a free tile's layer does not matter.
    const Case cases[] = {
        {"0^0^0^1&0^2^0^1&0^4^0^1|5^1^2%2%2^0", "", 1, "stack at 5,1 overlaps the free tile 0^4^0"},
        {"0^0^0^1&0^2^0^1&0^4^0^1", "|0^0^1%1%1^0&1^1^2%2%2^1", 2, "stack at 0,0 overlaps the stack at 1,1"},
        {"", "2^9^9^1&2^20^0^1&2^22^0^1|10^10^2%2%2^0", 2, "stack at 10,10 overlaps the free tile 2^9^9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlap);
        const Quorrel::MatchLevelData level = built(7, c.step1, c.step2);
        try {
            Quorrel::StageOverlapCheck::Check(level);
            ADD_FAILURE() << "no error";
        } catch (const Quorrel::StageOverlapError& e) {
            EXPECT_EQ(e.levelId, 7);
            EXPECT_EQ(e.stage, c.stage);
            EXPECT_EQ(e.overlap, c.overlap);
            EXPECT_EQ(std::string(e.what()), "level 7 stage " + std::to_string(c.stage) + ": " + c.overlap);
        }
    }
}

TEST(StageOverlapCheck, StacksThatOnlyTouchOtherTilesPass) {
    // Two half tiles apart each way the footprints share an edge or a corner, no area.
    const Quorrel::MatchLevelData level =
        built(7, "0^3^1^1&0^5^3^1&0^7^1^1|5^1^2%2%2^0&3^3^3%3%3^1", "|0^0^1%1%1^0&2^2^2%2%2^1");
    // In stage 1 the stack at 5,1 is two away in X from the tiles at 3 and 7 and two in Y from the
    // one at 5,3; the stacks meet only at a corner.
    EXPECT_NO_THROW(Quorrel::StageOverlapCheck::Check(level));
}
