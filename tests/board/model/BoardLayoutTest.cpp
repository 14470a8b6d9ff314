/*
 * Checks where Begin puts a stage's tiles and how far it scales them to fit the play area. Grid
 * places become locations centred on the stage, and the scale is the tighter of the width and
 * height limits. Which stages are loaded depends on the host's IsOnlyLevel2 answer. The expected
 * values are written as sums of tile steps and margins, so a change to the layout sizes must be
 * repeated here.
 */
#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;
using Quorrel::Direction;
using Quorrel::LevelBoard;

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
        EXPECT_FLOAT_EQ(p.x, c.shift.x + 130 * 3 / 2.f) << int(c.d);
        // Y grows downward on the grid but upward in locations: Y 4 gives -260 before the shift,
        // while X 3 gives 195. The fan shift of 20 belongs to layer 2.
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
    // Eleven steps of 130 between the outer centres plus one tile of 132 make 1562, so the scale
    // is about 0.64.
    const float wideWidth = 11 * 130 + 132;
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1000 / wideWidth);
    EXPECT_FLOAT_EQ(b.board.AllMatchTiles.front()->Location.x, -11 * 130 / 2.f);
    EXPECT_FLOAT_EQ(b.board.AllMatchTiles.back()->Location.x, 11 * 130 / 2.f);
    b.Clear();
    // Narrow: three tiles still need the tray's seven slots.
    b.Begin(level(row({0, 0, 0})));
    // The tiles alone span 392, but the seven slots need 924, so the scale is about 1.08.
    // Enlarging beyond 1 is allowed.
    EXPECT_FLOAT_EQ(b.board.step1Scale, 1000 / (7 * 132.f));
    b.Clear();
    // Tall: twelve rows, limited by the height including the tray band.
    std::vector<Quorrel::TileCardData> column;
    for (int y = 0; y < 12; ++y) column.push_back(freeTile(0, 0, 2 * y, 0));
    b.Begin(level(stage(column)));
    // The height adds up to 1578 for the stage plus 370 for the tray band, giving about 0.77. That
    // is below the 1.08 the tray's width would allow, so height decides.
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
            EXPECT_FLOAT_EQ(b.board.step1Scale, b.board.step2Scale);
            // The narrow first stage would fit at 1080 / 924, but it takes the wide second stage's
            // smaller 1080 / 1562.
            EXPECT_FLOAT_EQ(b.board.step1Scale, 1080 / (11 * 130.f + 132));
            // The second stage waits off to the right, its centre 1.2 area widths from the first:
            // 1296 - 715 = 581 for its leftmost tile.
            EXPECT_FLOAT_EQ(b.board.AllMatchTiles2.front()->Location.x, 1.2f * 1080 - 11 * 130 / 2.f);
        }
    }
    // With the switch on and an empty second stage, the first is played.
    RecordingHost host;
    // RecordingHost has onlyLevel2 on by default. IsStep2 answers true here even though the tiles
    // come from Step1.
    LevelBoard b(host);
    b.Begin(level(row({0, 0, 0})));
    EXPECT_EQ(b.board.AllMatchTiles.size(), 3u);
    EXPECT_TRUE(b.board.IsStep2());
}
