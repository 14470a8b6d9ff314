#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"
#include "tests/board/model/ToolFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;

namespace {

constexpr int A = 0, B = 1, D = 3;

}  // namespace

TEST(GuideTarget, TheLaterTypeWinsATieAndTheLeftmostTileIsChosen) {
    engine::Log::clearMemory();
    ToolRun r({A, B}, {A, B, A, B});
    BoardTile* target = r.b.tray.getGuideTile();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Type, B);
    EXPECT_EQ(target, at(r.b, 6, 0));
    std::vector<std::string> lines;
    for (const auto& e : engine::Log::memory())
        if (e.message.find("getGuideTile") != std::string::npos) lines.push_back(e.message);
    const std::string tile = "<color=green>BottomRegion-->getGuideTile tile</color> ";
    EXPECT_EQ(lines, (std::vector<std::string>{tile + "0", tile + "0 1", tile + "1", tile + "1 1",
                                               "<color=green>BottomRegion-->getGuideTile</color> 1"}));
    // The look-ahead touched nothing real.
    EXPECT_EQ(r.b.board.UpTiles.size(), 4u);
}

TEST(GuideTarget, EmptyTrayTakesTheLeftmostThenLowestUncoveredTile) {
    // The covered tile lies furthest left; two uncovered tiles share the next column.
    ToolRun r(level(
        stage({freeTile(0, 0, 0, A), freeTile(1, 1, 0, B), freeTile(1, 1, 4, D), freeTile(1, 5, 0, A)})));
    EXPECT_EQ(r.b.tray.getGuideTile(), at(r.b, 1, 4, 1));
}

TEST(GuideTarget, FallsBackToStackTilesThenTakeOutTopsOfTheTargetType) {
    {
        ToolRun r(level(stage({freeTile(0, 0, 0, A), freeTile(0, 2, 0, B)},
                              {stack(8, 0, Quorrel::Direction::Up, {B, A})})));
        r.b.OnSelectCard(*at(r.b, 0, 0));
        EXPECT_EQ(r.b.tray.getGuideTile(), at(r.b, 8, 0, 1));
    }
    {
        ToolRun r({A, B, D}, {A, B, B});
        ASSERT_TRUE(r.b.tray.Magnet());
        r.b.OnSelectCard(*at(r.b, 6, 0));
        r.view.landAll();
        // The tray's A has no partner on the board; column 0's top is one.
        EXPECT_EQ(r.b.tray.getGuideTile(), r.b.tray.MagnetTileList[0].front());
        r.b.OnSelectCard(*r.b.tray.MagnetTileList[0].front());
        r.b.OnSelectCard(*at(r.b, 8, 0));
        r.view.landAll();
        // A tray [A, A, B]: A, and no A anywhere.
        EXPECT_EQ(r.b.tray.getGuideTile(), nullptr);
    }
}
