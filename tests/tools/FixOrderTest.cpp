/*
 * Checks the order text built from a stage's tiles, and the report of a trial run on level one. A
 * small helper makes the tiles, FixOrder2 turns a stage into text, and the same text is then
 * expected inside the file that FixAllDCLevels writes. The trial test puts a stub in place of the
 * real trials, so its report can be compared word for word.
 */
#include <gtest/gtest.h>

#include "tests/tools/ToolsFolder.h"
#include "tools/LGHelp.h"
#include "tools/LevelGeneratorDC.h"
#include "tools/LevelGeneratorFixOrder.h"

using Quorrel::Direction;
using Quorrel::LevelGeneratorFixOrder;
using Quorrel::LevelStep;

namespace {

Quorrel::TileCardData tile(int layer, int x, int y, int type, Direction dir = Direction::None) {
    Quorrel::TileCardData t;
    t.Layer = layer;
    t.X = x;
    t.Y = y;
    t.Type = type;
    t.Direction = dir;
    return t;
}

using FixOrder = ToolsFolder;

}  // namespace

TEST_F(FixOrder, BoardTilesByLayerRowAndColumnThenTheStacks) {
    LevelStep step;
    step.UpList.resize(2);
    step.UpList[0].AllTiles = {tile(1, 2, 0, 7), tile(0, 4, 1, 8)};
    step.UpList[1].AllTiles = {tile(0, 2, 1, 9), tile(0, 4, 1, 3)};
    // Each board tile reads layer^x^y^type. The two tiles at 0^4^1 tie, and the one from the
    // earlier list, type 8, stays ahead of type 3.
    EXPECT_EQ(LevelGeneratorFixOrder::FixOrder2(step), "0^2^1^9&0^4^1^8&0^4^1^3&1^2^0^7");

    step.DownList.resize(1);
    step.DownList[0].AllTiles = {tile(0, 3, 11, 5, Direction::Down), tile(1, 3, 11, 8, Direction::Down),
                                 tile(2, 3, 11, 5, Direction::Down)};
    const std::string withStack = LevelGeneratorFixOrder::FixOrder2(step);
    // Stacks follow after a bar: position 3^11 once, then the types joined by % in list order.
    EXPECT_EQ(withStack, "0^2^1^9&0^4^1^8&0^4^1^3&1^2^0^7|3^11^5%8%5^1");

    LevelGeneratorFixOrder::FixAllDCLevels({{1, step}, {2, LevelStep{}}});
    // A level without tiles keeps its line, with nothing after the tab.
    EXPECT_EQ(Quorrel::LGHelp::LoadFile("dc_level_fix_order.tsv"), "1\t" + withStack + "\n2\t\n");
}

TEST_F(FixOrder, TrialReTypesLevelOneTwentyTimesWithItsFixedSeed) {
    struct Trials : Quorrel::LevelTrials {
        Texts Stored(int) const override { return {}; }
        Candidate Generate(int, int barMaxNum, int seed1, int seed2) const override {
            return {{"s1", std::to_string(barMaxNum)}, seed1, seed2};
        }
        // The 0.125 returned here appears as 12% in the report.
        Run Measure(int, const Texts&, int) const override { return {false, 0.125f, 0}; }
    } trials;
    const auto lines = Quorrel::LevelGeneratorTest::Test({&trials, 4, 1});
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "AIAutoPlay level:1 seed:39737 BarMaxNum:17\t0 12% ");
    EXPECT_EQ(lines[19], lines[0]);
    EXPECT_EQ(lines[20], "AIAutoPlay------------------------------");
}
