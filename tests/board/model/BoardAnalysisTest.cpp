/*
 * Checks the figures drawn from a board: tile counts per stage, how many taps a buried tile needs,
 * snapshots of the tiles in play, and the running statistics of a game. Small boards are built in
 * code and tapped through OnSelectCard, then the figures are compared with sums worked out by
 * hand. The burden is the number of tray tiles not in a complete triple, added up after each tap,
 * so the order of taps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "board/model/AICommon.h"
#include "board/model/AIHelp.h"
#include "board/model/AnalysisResult.h"
#include "board/model/LevelAnalysis.h"
#include "board/model/LevelStat.h"
#include "tests/board/model/ToolFixture.h"

using namespace boardtest;
using Quorrel::AnalysisResult;
using Quorrel::BoardTile;
using Quorrel::Direction;
using Quorrel::LevelStat;

namespace {

constexpr int A = 0, B = 1, C = 2;

// The host and view are declared before the board, since the board is constructed with them. The
// view also points back at the board, so a StatRun has to stay where it was built.
struct StatRun {
    explicit StatRun(Quorrel::MatchLevelData data) : b(host, &view) {
        view.board = &b;
        b.Begin(std::move(data));
    }
    // A failed ASSERT here leaves only this helper, and the test carries on with the next tap.
    void pick(int x, int y = 0, int layer = 0) { ASSERT_TRUE(b.OnSelectCard(*at(b, x, y, layer))); }
    RecordingHost host;
    RecordingView view;
    Quorrel::LevelBoard b;
};

}  // namespace

TEST(BoardAnalysis, PrintShowsWholePercentsWithHalvesToEven) {
    struct Case {
        int up, down;
        const char* shares;
    };
    // With eight tiles the shares fall on halves: 12.5 goes down to 12 and 37.5 up to 38, so each
    // pair still adds up to 100.
    for (const Case c :
         {Case{1, 7, "upTile:1(12%)\tdownTile:7(88%)"}, Case{3, 5, "upTile:3(38%)\tdownTile:5(62%)"}}) {
        AnalysisResult r;
        r.upTileNum = c.up;
        r.downTileNum = c.down;
        r.totalNum = 8;
        // Type 5 stands before 0 to show that the pairs print in the order given, not sorted.
        r.type2Num = {{5, 6}, {0, 2}};
        EXPECT_EQ(r.Print("LevelAnalysis SubLevel1:"), std::string("LevelAnalysis SubLevel1: total:8\t") +
                                                           c.shares +
                                                           "\ttype:2\t{\n  \"5\": 6,\n  \"0\": 2\n}");
    }
}

TEST(BoardAnalysis, AnalyseCountsEachStageFreeTilesBeforeStackTiles) {
    RecordingHost host;
    host.onlyLevel2 = false;
    Quorrel::LevelBoard b(host);
    b.Begin(
        level(stage({freeTile(0, 0, 0, B), freeTile(0, 2, 0, A)}, {stack(6, 0, Direction::Up, {C, B, C})}),
              row({A, A, A})));
    const auto [r1, r2] = Quorrel::LevelAnalysis::Analyse(b);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->upTileNum, 2);
    EXPECT_EQ(r1->downTileNum, 3);
    EXPECT_EQ(r1->totalNum, 5);
    // Types are listed as first met. B has one free tile and one in the stack, so it leads with 2,
    // and C, found only in the stack, comes last.
    EXPECT_EQ(r1->type2Num, (std::vector<std::pair<int, int>>{{B, 2}, {A, 1}, {C, 2}}));
    EXPECT_EQ(r2->totalNum, 3);
    EXPECT_EQ(r2->type2Num, (std::vector<std::pair<int, int>>{{A, 3}}));
    // A level without a second stage gives one result.
    ToolRun one(level(row({A, A, A})));
    EXPECT_FALSE(Quorrel::LevelAnalysis::Analyse(one.b).second);
}

TEST(BoardAnalysis, StepNumCountsEveryCoveringTileOnce) {
    ToolRun r(level(
        stage({freeTile(0, 2, 2, A), freeTile(1, 1, 2, A), freeTile(1, 3, 2, A), freeTile(2, 2, 2, B)})));
    EXPECT_EQ(Quorrel::AICommon::CalcStepNum(*at(r.b, 2, 2, 2)), 1);
    EXPECT_EQ(Quorrel::AICommon::CalcStepNum(*at(r.b, 1, 2, 1)), 2);
    // The bottom tile needs itself, two covers on layer 1 and the top tile: four, not five, though
    // both covers lie under that top tile.
    EXPECT_EQ(Quorrel::AICommon::CalcStepNum(*at(r.b, 2, 2, 0)), 4);
}

TEST(BoardAnalysis, SnapshotsWrapFreeStackAndWaitingTrayTiles) {
    // A free tile hidden by covers on all four quarters, and a stack of two.
    ToolRun r(
        level(stage({freeTile(0, 2, 2, A), freeTile(1, 1, 1, B), freeTile(1, 3, 1, B), freeTile(1, 1, 3, B),
                     freeTile(1, 3, 3, C), freeTile(0, 8, 0, C), freeTile(0, 10, 0, C)},
                    {stack(14, 0, Direction::Up, {A, A})})));
    EXPECT_EQ(Quorrel::AIHelp::GetUpTiles(r.b).size(), 7u);
    // The flag drops free tiles that are hidden completely; here that is only the tile at 2,2.
    EXPECT_EQ(Quorrel::AIHelp::GetUpTiles(r.b, true).size(), 6u);
    const auto down = Quorrel::AIHelp::GetDownTiles(r.b);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].TilePos, Quorrel::TilePos::Down);
    EXPECT_FALSE(down[0].IsSelected);
    // The taps bring C, B, C, C, so the tray holds a full triple and one B.
    for (auto [x, y, layer] : {std::tuple{8, 0, 0}, {1, 1, 1}, {10, 0, 0}, {3, 3, 1}})
        ASSERT_TRUE(r.b.OnSelectCard(*at(r.b, x, y, layer)));
    // The complete C triple waits in the tray and is no burden.
    const auto bar = Quorrel::AIHelp::GetBarTiles(r.b);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].MatchTile->Type, B);
    EXPECT_EQ(bar[0].TilePos, Quorrel::TilePos::Bar);
}

// Stage 1 of six tiles and no second stage; re-picks from the take-out columns count as taps, so
// the count passes stage 1's and the later taps are booked to stage 2.
TEST(BoardAnalysis, LevelStatBooksTapsByCountAndLeavesCompleteTriplesOutOfTheBurden) {
    StatRun r(level(stage({freeTile(0, 0, 0, A), freeTile(0, 2, 0, A), freeTile(0, 4, 0, B)},
                          {stack(8, 0, Direction::Up, {A, B, B})})));
    const LevelStat& s = r.b.levelStat;
    EXPECT_EQ(s.r1.totalNum, 6);
    EXPECT_EQ(s.r1.downTileNum, 3);
    EXPECT_FALSE(s.r2);
    EXPECT_TRUE(std::isnan(s.BurdenRatio()));
    r.pick(0);
    r.pick(2);
    // One tile weighs after the first tap and two after the second.
    EXPECT_EQ(s.burdenNum1, 1 + 2);
    r.view.landAll();
    ASSERT_TRUE(r.b.tray.Magnet());
    // The magnet emptied the tray into its columns, so these re-picks weigh 1 and 2 again and
    // raise the step count to 4.
    for (size_t col : {0u, 1u}) ASSERT_TRUE(r.b.OnSelectCard(*r.b.tray.MagnetTileList[col].front()));
    r.pick(8, 0, 2);
    r.pick(8, 0, 1);
    EXPECT_EQ(s.stepNum, 6);
    EXPECT_EQ(r.host.steps, 6) << "the host hears every step the board counts";
    EXPECT_EQ(s.burdenNum1, 1 + 2 + 1 + 2 + 3 + 4);
    // Burdens of 1, 2, 1, 2, 3 and 4 make 13 over six steps.
    EXPECT_FLOAT_EQ(s.BurdenRatio(), 13.f / 6.f);
    EXPECT_FLOAT_EQ(s.FinishRate(), 1.f);
    // One of the three stack tiles is still on the board.
    EXPECT_FLOAT_EQ(s.DownFinishRate(r.b), 1.f - 1.f / 3.f);
    // The third A completes a triple: only B, B weigh; then the B triple leaves nothing.
    r.pick(8, 0, 0);
    r.pick(4);
    EXPECT_EQ(s.burdenNum1, 13);
    EXPECT_EQ(s.burdenNum2, 2);
    // The ratio now covers stage 2 alone, two taps with burdens 2 and 0, while the finish rate
    // below still divides all eight steps by stage 1's six tiles.
    EXPECT_FLOAT_EQ(s.BurdenRatio(), 2.f / 2.f);
    EXPECT_FLOAT_EQ(s.FinishRate(), 8.f / 6.f);
    EXPECT_FLOAT_EQ(s.DownFinishRate(r.b), 1.f);
    // A stage without stack tiles has no finish rate for them.
    StatRun flat(level(row({A, A, A})));
    EXPECT_TRUE(std::isnan(flat.b.levelStat.DownFinishRate(flat.b)));
}
