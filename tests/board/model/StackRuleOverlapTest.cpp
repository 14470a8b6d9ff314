#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using boardtest::freeTile;
using boardtest::stack;
using Quorrel::BoardTile;
using Quorrel::Direction;

namespace {

/// The stack tile nothing lies on, or null when the stack is gone.
BoardTile* stackTop(Quorrel::LevelBoard& board) {
    for (BoardTile* t : board.board.DownTiles)
        if (t->OnTileRegion && t->UpList.empty()) return t;
    return nullptr;
}

}  // namespace

// A stack lying on a free tile leaves its last tile a tile beneath with no hidden stack tile
// behind it: the rule has no candidate to rank. ASan sees any read past the ranking.
TEST(StackRuleOverlap, TappingAStackOverAFreeTileDownToItsLastTileKeepsTheTypes) {
    const float difficulties[] = {0.f, 0.5f, 1.f, std::numeric_limits<float>::quiet_NaN()};
    for (float difficulty : difficulties) {
        SCOPED_TRACE(difficulty);
        boardtest::RecordingHost host;
        Quorrel::LevelBoard board{host};
        board.RunTileRules = true;
        board.IsAdjust = true;
        board.Difficulty = difficulty;
        board.Begin(boardtest::level(
            boardtest::stage({freeTile(0, 4, 0, 4)}, {stack(5, 1, Direction::Up, {1, 2, 3})})));
        std::vector<int> taken;
        for (int tap = 0; tap < 3; ++tap) {
            BoardTile* top = stackTop(board);
            ASSERT_NE(top, nullptr) << "tap " << tap;
            taken.push_back(top->Type);
            EXPECT_TRUE(board.OnSelectCard(*top)) << "tap " << tap;
        }
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(boardtest::at(board, 4, 0)->Type, 4) << "no type to exchange with the free tile";
    }
}
