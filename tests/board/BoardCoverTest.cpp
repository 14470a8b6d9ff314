/*
 * Checks how the tiles of a level board cover one another and where the layout puts them.
 * Positions count in half tiles, so a footprint spans two units each way, and a tile is covered
 * once an overlapping tile on a higher layer is linked to it. The cover tests link loose tiles by
 * hand through SetRelation and then read UpList and DownList, which hold plain pointers to those
 * tiles. The stack test and the stage layout tests let Begin build the board from level data, then
 * read its tile lists, scales and locations.
 */
#include <gtest/gtest.h>

#include "board/model/BoardTile.h"
#include "board/model/LevelBoard.h"
#include "tests/board/BoardFixture.h"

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
        // The second tile is on layer 3 and the first on layer 0, yet overlap is expected in both
        // directions, so it depends on position alone. An offset of 1 still shares half a tile; an
        // offset of 2 only touches at the edge.
        const BoardTile a = tileAt(4, 4), b = tileAt(4 + c.dx, 4 + c.dy, 3);
        EXPECT_EQ(a.IsOverlaps(b), c.overlaps) << c.dx << "," << c.dy;
        EXPECT_EQ(b.IsOverlaps(a), c.overlaps) << c.dx << "," << c.dy;
    }
}

TEST(BoardCover, LowerTileListsTheHigherAboveAndEqualLayersNeverCover) {
    BoardTile low = tileAt(0, 0, 0), high = tileAt(1, 0, 1), same = tileAt(1, 1, 0);
    low.SetRelation(high);
    low.SetRelation(same);
    low.SetRelation(high);  // linking twice adds nothing
    EXPECT_EQ(low.UpList, std::vector<BoardTile*>{&high});
    EXPECT_EQ(high.DownList, std::vector<BoardTile*>{&low});
    // Overlapping tiles on one layer enter each other's DownList, so the link adds nothing to
    // either UpList and neither tile covers the other.
    EXPECT_EQ(low.DownList, std::vector<BoardTile*>{&same});
    EXPECT_EQ(same.DownList, std::vector<BoardTile*>{&low});
    EXPECT_TRUE(low.IsCovered());
    EXPECT_FALSE(same.IsCovered());
    EXPECT_FALSE(high.IsCovered());
}

TEST(BoardCover, CoveredQuartersCountWhatTheCoveringTilesReach) {
    // Covers are offsets from the base tile in half tiles, and part is the number of its four
    // quarters they hide. A cover at (1, 0) hides the two quarters of one side, (-1, -1) a single
    // corner, and (-1, 0) with (1, 0) both sides, which makes 4.
    const struct {
        std::vector<std::pair<int, int>> covers;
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
        // Linking waits until the vector is complete, because UpList keeps pointers into it and a
        // reallocation would leave them dangling.
        for (auto& a : above) base.SetRelation(a);
        EXPECT_EQ(base.CoveredPart(), c.part);
        EXPECT_EQ(base.CanBeSeen(), c.part < 4);
    }
    BoardTile base = tileAt(4, 4), left = tileAt(3, 4, 1), right = tileAt(5, 4, 1);
    base.SetRelation(left);
    base.SetRelation(right);
    EXPECT_FALSE(base.CanBeSeen());
    // Without the left cover only the right one counts, which hides 2 of 4 quarters. The question
    // must not unlink anything, so both covers are still listed afterwards.
    EXPECT_TRUE(base.CanBeSeenIfNotExist(left));
    EXPECT_EQ(base.UpList.size(), 2u);
}

TEST(BoardCover, StackTilesListTheTileBeneathLast) {
    RecordingHost host;
    LevelBoard b(host);
    b.Begin(level(stage({}, {stack(0, 0, Direction::Right, {1, 2, 3, 4})})));
    const auto& down = b.board.DownTiles;
    ASSERT_EQ(down.size(), 4u);
    // The last tile of the stack is the top one and lists all three below it, the nearest at the
    // end. Only this top tile can be touched.
    EXPECT_EQ(down[3]->DownList, (std::vector<BoardTile*>{down[0], down[1], down[2]}));
    EXPECT_EQ(down[1]->UpList, (std::vector<BoardTile*>{down[2], down[3]}));
    EXPECT_TRUE(down[3]->touchable);
    EXPECT_FALSE(down[2]->touchable);
}

TEST(BoardLayout, TilesArePlacedByHalfTilesAndFannedTowardTheirSide) {
    RecordingHost host;
    LevelBoard b(host);
    const struct {
        Direction d;
        BoardTile::Point shift;
    } cases[] = {{Direction::None, {0, 0}},
                 {Direction::Up, {0, 20}},
                 {Direction::Down, {0, -20}},
                 {Direction::Left, {-20, 0}},
                 {Direction::Right, {20, 0}}};
    for (const auto& c : cases) {
        BoardTile t;
        const auto p = b.board.InitTileCard(t, {2, 3, 4, 5, c.d});
        // One tile measures 130, so x = 3 half tiles gives 195. Board y grows downward while the
        // location's y grows upward, hence the minus: y = 4 gives -260, and the Up shift of 20
        // makes it -240.
        EXPECT_FLOAT_EQ(p.x, c.shift.x + 130 * 3 / 2.f) << int(c.d);
        EXPECT_FLOAT_EQ(p.y, c.shift.y - 130 * 4 / 2.f) << int(c.d);
        EXPECT_EQ(t.Type, 5);
    }
    BoardTile golden;
    b.board.InitTileCard(golden, {0, 0, 0, 256, Direction::None});
    EXPECT_EQ(golden.goldenStep, 4);
}

TEST(BoardLayout, StageIsCentredAndScaledToFitWithTheTray) {
    RecordingHost host;
    LevelBoard b(host);
    b.board.layout.areaWidth = 1000;
    b.board.layout.areaHeight = 1500;
    // Wide: twelve tiles side by side, limited by the width.
    std::vector<int> twelve(12, 0);
    b.Begin(level(row(twelve)));
    // Twelve tiles have eleven steps of 130 between their centres, plus 132 for one tile's width:
    // 1562, so the scale is about 0.64. The centres then run from -715 to 715.
    const float wideWidth = 11 * 130 + 132;
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1000 / wideWidth);
    EXPECT_FLOAT_EQ(b.board.AllMatchTiles.front()->Location.x, -11 * 130 / 2.f);
    EXPECT_FLOAT_EQ(b.board.AllMatchTiles.back()->Location.x, 11 * 130 / 2.f);
    b.Clear();
    // Narrow: three tiles still need the tray's seven slots.
    b.Begin(level(row({0, 0, 0})));
    // The three tiles alone would need only 392, but the tray needs 7 * 132 = 924, so the scale is
    // about 1.08. The scale may therefore exceed 1.
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1000 / (7 * 132.f));
    b.Clear();
    // Tall: twelve rows, limited by the height including the tray band.
    std::vector<Quorrel::TileCardData> column;
    for (int y = 0; y < 12; ++y) column.push_back(freeTile(0, 0, 2 * y, 0));
    b.Begin(level(stage(column)));
    // The height adds up to 1430 + 148 + 370 = 1948, a scale of about 0.77. The width would allow
    // 1.08, and the smaller of the two wins.
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1500 / (11 * 130 + 130 + 18 + 2.5f * (130 + 18)));
    EXPECT_FLOAT_EQ(b.board.AllMatchTiles.front()->Location.y, 11 * 130 / 2.f);
    b.Clear();
    // Empty: scale 1.
    b.Begin(level({}));
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1);
    EXPECT_TRUE(b.board.IsClearAllTiles());
}

TEST(BoardLayout, OnlyLevel2PlaysTheSecondStageAloneElseBothAtTheSmallerScale) {
    std::vector<int> wide(12, 1);
    const auto data = level(row({0, 0, 0}), row(wide));
    for (bool only : {true, false}) {
        RecordingHost host;
        host.onlyLevel2 = only;
        LevelBoard b(host);
        b.Begin(data);
        if (only) {
            EXPECT_EQ(b.board.AllMatchTiles.size(), 12u);
            EXPECT_TRUE(b.board.IsStep2());
        } else {
            EXPECT_EQ(b.board.AllMatchTiles.size(), 3u);
            EXPECT_EQ(b.board.AllMatchTiles2.size(), 12u);
            EXPECT_FALSE(b.board.IsStep2());
            // Alone, the narrow first stage would get 1080 / 924, but it takes the wide stage's
            // 1080 / 1562 so that both stages share one scale.
            EXPECT_FLOAT_EQ(b.board.step1Scale, b.board.step2Scale);
            EXPECT_FLOAT_EQ(b.board.step1Scale, 1080 / (11 * 130.f + 132));
            // The waiting stage is centred 1.2 area widths to the right: 1296 - 715 puts its first
            // tile at 581.
            EXPECT_FLOAT_EQ(b.board.AllMatchTiles2.front()->Location.x, 1.2f * 1080 - 11 * 130 / 2.f);
        }
    }
    // With the switch on and an empty second stage, the first is played.
    RecordingHost host;
    LevelBoard b(host);
    b.Begin(level(row({0, 0, 0})));
    EXPECT_EQ(b.board.AllMatchTiles.size(), 3u);
    EXPECT_TRUE(b.board.IsStep2());
}
