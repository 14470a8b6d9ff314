/*
 * Checks what a single pick does to the board: whether it is accepted and counted as a step, what
 * it uncovers, which difficulty rule it runs and what it scores. Most behaviour is read from the
 * recording host's counters and the tiles themselves, while rule runs are counted through the log.
 * Normal taps go through OnSelectCard and instant picks through AI_OnSelectCard, and the two
 * differ in the rules they run.
 */
#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::Direction;
using Quorrel::LevelBoard;

TEST(TilePick, ATrayTileIsRefusedWithoutAStep) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    b.Begin(level(row({0, 1, 2})));
    auto* t = at(b, 0, 0);
    ASSERT_TRUE(b.OnSelectCard(*t));
    EXPECT_EQ(host.steps, 1);
    // The tile has left the board for the tray, so the second tap on it returns false and must
    // leave both the step count and the tray as they were.
    EXPECT_FALSE(b.OnSelectCard(*t));
    EXPECT_EQ(host.steps, 1);
    EXPECT_EQ(b.tray.MatchTileList.size(), 1u);
}

TEST(TilePick, TakingAStackTopUncoversTheTileBeneathAtOnce) {
    for (bool instant : {false, true}) {
        RecordingHost host;
        LevelBoard b(host);
        b.Begin(level(stage({}, {stack(0, 0, Direction::Up, {4, 5, 6})})));
        // A stack's tiles are listed from the bottom up, so index 2 of {4, 5, 6} is the top one.
        auto* top = b.board.DownTiles[2];
        auto* next = b.board.DownTiles[1];
        EXPECT_FALSE(next->touchable);
        instant ? b.AI_OnSelectCard(*top) : b.OnSelectCard(*top);
        EXPECT_TRUE(next->touchable);
        // Only the tile directly beneath is freed; the bottom one is still covered by it.
        EXPECT_FALSE(b.board.DownTiles[0]->touchable);
        EXPECT_FALSE(top->OnTileRegion);
    }
}

// The scene's level runs the difficulty rules on its picks; a tool run only when it turns them
// on. A tap on a free tile runs the free-tile rule, any pick of a stack tile the stack rule.
TEST(TilePick, TheDifficultyRulesRunOnPicksOnlyWhenTheBoardRunsThem) {
    // `up` and `down` are the expected numbers of runs of the free-tile rule and the stack rule.
    // With rules on, an instant pick of a free tile runs neither, while an instant pick of a stack
    // tile still runs the stack rule.
    struct Case {
        bool rules, instant, stack;
        size_t up, down;
    };
    for (const Case c :
         {Case{true, false, false, 1, 0}, Case{true, false, true, 0, 1}, Case{true, true, false, 0, 0},
          Case{true, true, true, 0, 1}, Case{false, false, false, 0, 0}, Case{false, false, true, 0, 0},
          Case{false, true, true, 0, 0}}) {
        RecordingHost host;
        LevelBoard b(host);
        b.RunTileRules = c.rules;
        b.Begin(level(stage({freeTile(0, 0, 0, 1)}, {stack(6, 0, Direction::Up, {4, 5, 6})})));
        auto* t = c.stack ? b.board.DownTiles[2] : at(b, 0, 0);
        // Cleared after Begin so that only lines logged by the pick are counted. The test relies
        // on the exact log text of the two rules.
        engine::Log::clearMemory();
        ASSERT_TRUE(c.instant ? b.AI_OnSelectCard(*t) : b.OnSelectCard(*t));
        EXPECT_EQ(engine::Log::count("UpTileRule Execute"), c.up) << c.rules << c.instant << c.stack;
        EXPECT_EQ(engine::Log::count("DownTileRule Execute"), c.down) << c.rules << c.instant << c.stack;
    }
}

TEST(TilePick, AGoldenTileLosesAStepPerTapWhileUncoveredAndScoresOnlyWithStepsLeft) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    // A golden tile beside five others, and a golden tile under a cover.
    b.Begin(level(
        stage({freeTile(0, 0, 0, 256), freeTile(0, 2, 0, 1), freeTile(0, 4, 0, 1), freeTile(0, 6, 0, 1),
               freeTile(0, 8, 0, 2), freeTile(0, 10, 0, 2), freeTile(0, 0, 4, 256), freeTile(1, 0, 4, 3)})));
    auto* golden = at(b, 0, 0);
    auto* hidden = at(b, 0, 4);
    EXPECT_EQ(golden->goldenStep, 4);
    // The taps take types 1, 1, 1 and 2, so the first three leave as a triple and the tray stays
    // nearly empty. The uncovered golden tile goes 3, 2, 1, 0 while the covered one stays at 4.
    for (int i = 1; i <= 4; ++i) {
        b.OnSelectCard(*at(b, 2 * i, 0));
        view.landAll();
        EXPECT_EQ(golden->goldenStep, 4 - i);
        EXPECT_EQ(hidden->goldenStep, 4);
    }
    EXPECT_FALSE(golden->isGoldenActive());
    // With its steps used up, the golden tile can still be picked but adds nothing to the score.
    b.OnSelectCard(*golden);
    EXPECT_EQ(host.golden, 0);
    // Uncovered by this tap, it keeps its step; picked while active, it scores one sun.
    b.OnSelectCard(*at(b, 0, 4, 1));
    EXPECT_EQ(hidden->goldenStep, 4);
    b.OnSelectCard(*hidden);
    EXPECT_EQ(host.golden, 1);
    // Picking it also uses up the steps it had left.
    EXPECT_EQ(hidden->goldenStep, 0);
}

TEST(TilePick, ACollectTileScoresOnEveryPick) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    b.Begin(level(row({257, 257, 257})));
    // Two of the three tiles are picked and none has landed, so the score comes from each pick
    // itself and not from a completed triple.
    b.OnSelectCard(*at(b, 0, 0));
    b.OnSelectCard(*at(b, 2, 0));
    EXPECT_EQ(host.collect, 2);
}
