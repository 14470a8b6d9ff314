/*
 * Exercises Magnet, which moves up to three tiles from the tray into the take-out columns, and
 * checks the piles it builds. The tests pick tiles into the tray, use the tool, then read the
 * columns, the links between piled tiles and the flights recorded by the view. Landings are
 * released by hand, so the model can be checked while parked tiles are still in flight.
 */
#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "tests/board/model/ToolFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;
using Quorrel::Direction;

namespace {

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4;

// Lists a column from bottom to top, since a later tile is added at the back: {A, D} means D lies
// on A.
std::vector<int> columnTypes(const Quorrel::LevelBoard& b, size_t column) {
    std::vector<int> out;
    for (auto* t : b.tray.MagnetTileList[column]) out.push_back(t->Type);
    return out;
}

}  // namespace

TEST(TakeOutTool, MovesTheFirstThreeOpenTrayTilesAndTheTrayClosesUp) {
    for (bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "view" : "tool run");
        ToolRun r(level(row({A, A, B, C, D, A})), withView);
        // Picks A, A, B, C, D and leaves the last A on the board at x = 10 for the final check.
        for (int i = 0; i < 5; ++i) r.b.OnSelectCard(*at(r.b, 2 * i, 0));
        r.view.landAll();
        ASSERT_TRUE(r.b.tray.Magnet());
        EXPECT_EQ(trayTypes(r.b), (std::vector<int>{C, D}));
        const std::vector<int> parked{A, A, B};
        // One tile goes to each column in tray order, so the two A tiles end up in columns 0 and
        // 1, not together.
        for (size_t col = 0; col < 3; ++col) EXPECT_EQ(columnTypes(r.b, col), std::vector<int>{parked[col]});
        if (withView) {
            // The tray tiles slide together; the parked tiles land later.
            EXPECT_EQ(r.view.flights.size(), 2u);
            EXPECT_EQ(r.view.magnetFlights.size(), 3u);
            r.view.landMagnets();
            r.view.landAll();
        }
        // Runs with and without a view: without one there are no flights to land, yet the tiles
        // must reach the same final state.
        for (auto& pile : r.b.tray.MagnetTileList)
            for (BoardTile* t : pile) {
                EXPECT_EQ(t->Direction, Direction::Up);
                EXPECT_FALSE(t->OnTileRegion);
                EXPECT_FALSE(t->Moving);
                EXPECT_TRUE(t->touchable);
                EXPECT_TRUE(t->UpList.empty() && t->DownList.empty());
            }
        // Two A in columns are no triple: nothing vanished, and the last A on the board is taken.
        EXPECT_TRUE(r.view.vanishing.empty());
        EXPECT_TRUE(r.b.OnSelectCard(*at(r.b, 10, 0)));
    }
}

// A second use piles onto the columns, linked within each column only, and only tops take taps;
// taking a top uncovers the tile under it.
TEST(TakeOutTool, ColumnsArePilesWithOnlyTheirTopsInReach) {
    ToolRun r({A, B, C, D, E}, {});
    ASSERT_TRUE(r.b.tray.Magnet());
    // The second use finds only D and E left, so it fills columns 0 and 1 and leaves column 2 with
    // C alone.
    ASSERT_TRUE(r.b.tray.Magnet());
    r.view.landMagnets();
    EXPECT_EQ(columnTypes(r.b, 0), (std::vector<int>{A, D}));
    EXPECT_EQ(columnTypes(r.b, 1), (std::vector<int>{B, E}));
    EXPECT_EQ(columnTypes(r.b, 2), std::vector<int>{C});
    BoardTile* bottom = r.b.tray.MagnetTileList[0][0];
    BoardTile* top = r.b.tray.MagnetTileList[0][1];
    // In a column, Layer is the height in the pile and X the column number, both counted from 0.
    EXPECT_EQ(top->Layer, 1);
    EXPECT_EQ(top->X, 0);
    EXPECT_EQ(r.b.tray.MagnetTileList[1][1]->X, 1);
    EXPECT_EQ(top->DownList, std::vector<BoardTile*>{bottom});
    EXPECT_EQ(bottom->UpList, std::vector<BoardTile*>{top});
    EXPECT_FALSE(bottom->touchable);
    EXPECT_TRUE(top->touchable);
    EXPECT_TRUE(r.b.tray.MatchTileList.empty());
    EXPECT_FALSE(r.b.tray.CanMagnet()) << "an empty tray has nothing to take out";
    EXPECT_FALSE(r.b.tray.Magnet());

    ASSERT_TRUE(r.b.OnSelectCard(*top));
    EXPECT_EQ(columnTypes(r.b, 0), std::vector<int>{A});
    EXPECT_TRUE(bottom->touchable);
    EXPECT_FALSE(bottom->IsCovered());
    EXPECT_EQ(trayTypes(r.b), std::vector<int>{D});
    // ToolRun resets the step count after its own picks, so this one step is the tap on the parked
    // tile.
    EXPECT_EQ(r.host.steps, 1);
}

TEST(TakeOutTool, AFourthAnchorTakesTilesOnceTheFirstThreeHoldOne) {
    ToolRun r({A, B, C, D, E}, {});
    // The anchor count is changed and the area set up again before the first use, so column 3
    // exists when tiles are placed.
    r.b.tray.magnetAnchors = 4;
    r.b.tray.InitMagnetArea();
    ASSERT_TRUE(r.b.tray.Magnet());
    ASSERT_TRUE(r.b.tray.Magnet());
    // The first use puts A, B and C in columns 0 to 2; the second puts D in the empty column 3,
    // then starts over with E on column 0.
    EXPECT_EQ(columnTypes(r.b, 3), std::vector<int>{D});
    EXPECT_EQ(columnTypes(r.b, 0), (std::vector<int>{A, E}));
}

TEST(TakeOutTool, ATrayOfOnlyACompleteTripleHasNothingToTakeOut) {
    ToolRun r(level(row({A, A, A})));
    // No landing is released, so the completed triple is still waiting in the tray; the tool must
    // not break it up.
    for (int i = 0; i < 3; ++i) r.b.OnSelectCard(*at(r.b, 2 * i, 0));
    EXPECT_FALSE(r.b.tray.CanMagnet());
    EXPECT_FALSE(r.b.tray.Magnet());
    EXPECT_EQ(r.b.tray.MatchTileList.size(), 3u);
    EXPECT_TRUE(r.view.magnetFlights.empty());
}
