#include <gtest/gtest.h>

#include <algorithm>

#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "tests/board/view/BoardViewFixture.h"

using namespace boardtest;

namespace {

class HintToolView : public BoardViewTest {};

}  // namespace

// The out-of-space continue through the screen: a full tray of seven types, hinted twice while
// taps are off; the tray holds eleven tiles for a moment and is never lost.
TEST_F(HintToolView, FullTrayOfSevenTypesHintedTwiceFrameByFrame) {
    begin(level(row({0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6})));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(h.tap(path(*at(board(), 2 * i, 0))));
    ASSERT_TRUE(h.runUntil([&] { return host.outOfSpace > 0; }, 3.0));
    ASSERT_FALSE(host.canClick);
    const int steps = host.steps;
    ASSERT_TRUE(Quorrel::BottomRegion::instance->Hint());
    ASSERT_TRUE(Quorrel::BottomRegion::instance->Hint());
    EXPECT_EQ(host.steps, steps + 4);
    size_t most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        most = std::max(most, board().tray.MatchTileList.size() + board().tray.matchingTileList.size());
        h.step();
    }
    EXPECT_EQ(most, 11u);
    EXPECT_EQ(trayTypes(board()), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(board().tray.matchingTileList.empty());
    EXPECT_EQ(host.outOfSpace, 1);
    // The tiles left sit on the first five slots.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(view(*board().tray.MatchTileList[i])->node()->parent(),
                  Quorrel::BottomRegion::instance->Slot(int(i)));
}
