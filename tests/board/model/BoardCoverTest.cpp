/*
 * Checks how tiles record what lies over and under them, and what follows for being covered, seen
 * or touched. SetRelation links an overlapping pair from both sides, and the questions about cover
 * are then asked of the linked tiles. Most tests link bare tiles by hand, while the last lets
 * LevelBoard::Begin link a whole stack. Coordinates count half tiles, so a tile spans two units
 * each way.
 */
#include <gtest/gtest.h>

#include "board/model/BoardTile.h"
#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;
using Quorrel::Direction;
using Quorrel::LevelBoard;

namespace {

BoardTile tileAt(int x, int y, int layer = 0) {
    BoardTile t;
    t.X = x;
    t.Y = y;
    t.Layer = layer;
    return t;
}

}  // namespace

TEST(BoardCover, FootprintsOverlapOnlyWithinOneHalfTileEachWay) {
    const struct {
        int dx, dy;
        bool overlaps;
    } cases[] = {{0, 0, true},  {1, 0, true},   {1, 1, true},   {-1, 1, true}, {2, 0, false},
                 {0, 2, false}, {-2, 1, false}, {1, -2, false}, {2, 2, false}};
    for (const auto& c : cases) {
        const BoardTile a = tileAt(4, 4), b = tileAt(4 + c.dx, 4 + c.dy, 3);
        EXPECT_EQ(a.IsOverlaps(b), c.overlaps) << c.dx << "," << c.dy;
        EXPECT_EQ(b.IsOverlaps(a), c.overlaps) << c.dx << "," << c.dy;
    }
}

TEST(BoardCover, LowerTileListsTheHigherAboveAndEqualLayersNeverCover) {
    BoardTile low = tileAt(0, 0, 0), high = tileAt(1, 0, 1), same = tileAt(1, 1, 0);
    low.SetRelation(high);
    // Both tiles are on layer 0, so each goes into the other's DownList and neither into an
    // UpList. A DownList entry therefore does not prove a lower layer.
    low.SetRelation(same);
    low.SetRelation(high);  // linking twice adds nothing
    EXPECT_EQ(low.UpList, std::vector<BoardTile*>{&high});
    EXPECT_EQ(high.DownList, std::vector<BoardTile*>{&low});
    EXPECT_EQ(low.DownList, std::vector<BoardTile*>{&same});
    EXPECT_EQ(same.DownList, std::vector<BoardTile*>{&low});
    EXPECT_TRUE(low.IsCovered());
    EXPECT_FALSE(same.IsCovered());
    EXPECT_FALSE(high.IsCovered());
}

TEST(BoardCover, CoveredQuartersCountWhatTheCoveringTilesReach) {
    const struct {
        std::vector<std::pair<int, int>> covers;
        // Quarters are counted once however many tiles reach them. A cover at (1, 0) takes the
        // right half, 2 quarters; (1, 1) and (-1, 1) take one quarter each, also 2.
        int part;
    } cases[] = {
        {{}, 0},       {{{0, 0}}, 4},          {{{1, 0}}, 2},          {{{-1, -1}}, 1},
        {{{0, 1}}, 2}, {{{-1, 0}, {1, 0}}, 4}, {{{1, 1}, {-1, 1}}, 2}, {{{1, -1}, {-1, 1}}, 2},
    };
    for (const auto& c : cases) {
        BoardTile base = tileAt(4, 4);
        std::vector<BoardTile> above;
        above.reserve(c.covers.size());
        for (auto [dx, dy] : c.covers) above.push_back(tileAt(4 + dx, 4 + dy, 1));
        // Linking waits until the vector has its final size, because the base keeps pointers to
        // its elements.
        for (auto& a : above) base.SetRelation(a);
        EXPECT_EQ(base.CoveredPart(), c.part);
        EXPECT_EQ(base.CanBeSeen(), c.part < 4);
    }
    BoardTile base = tileAt(4, 4), left = tileAt(3, 4, 1), right = tileAt(5, 4, 1);
    base.SetRelation(left);
    base.SetRelation(right);
    EXPECT_FALSE(base.CanBeSeen());
    // Without left, only the right half stays covered, 2 quarters of 4. The question leaves the
    // links alone, as the size check below confirms.
    EXPECT_TRUE(base.CanBeSeenIfNotExist(left));
    EXPECT_EQ(base.UpList.size(), 2u);
}

TEST(BoardCover, StackTilesListTheTileBeneathLast) {
    RecordingHost host;
    LevelBoard b(host);
    b.Begin(level(stage({}, {stack(0, 0, Direction::Right, {1, 2, 3, 4})})));
    const auto& down = b.board.DownTiles;
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[3]->DownList, (std::vector<BoardTile*>{down[0], down[1], down[2]}));
    EXPECT_EQ(down[1]->UpList, (std::vector<BoardTile*>{down[2], down[3]}));
    EXPECT_TRUE(down[3]->touchable);
    EXPECT_FALSE(down[2]->touchable);
}
