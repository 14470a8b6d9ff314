/*
 * Drives the take-out tool through the screen: tiles go from the row to the tray, from the tray to
 * the parking columns, and back to the tray by taps. Each step needs the flights before it to have
 * ended, hence the waits between them.
 */
#include <gtest/gtest.h>

#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "tests/board/view/BoardViewFixture.h"

using namespace boardtest;

namespace {

class TakeOutToolView : public BoardViewTest {};

bool shadowed(Quorrel::MatchTile* tile) {
    // A missing tile or shadow image counts as not shadowed.
    return tile && tile->ImgShadow && tile->ImgShadow->node()->activeSelf();
}

}  // namespace

// Parked tiles are drawn on their column anchors, each 10 units above the one under it; only the
// top takes a tap, and taking it uncovers the one under it.
TEST_F(TakeOutToolView, ParkedTilesAreDrawnOnTheirColumnsAndOnlyTopsTakeTaps) {
    auto* tray = Quorrel::BottomRegion::instance;
    ASSERT_EQ(tray->MagnetCardList.size(), 3u);
    // Five types, three of each; the first five picks are all different, so no triple forms and
    // all five stay in the tray.
    begin(level(row({0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4})));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.tap(path(*at(board(), 2 * i, 0))));
    settle();
    ASSERT_TRUE(tray->Magnet());
    ASSERT_TRUE(tray->Magnet());
    h.step(60);
    const auto& columns = board().tray.MagnetTileList;
    ASSERT_EQ(columns[0].size(), 2u);
    Quorrel::BoardTile* bottom = columns[0][0];
    Quorrel::BoardTile* top = columns[0][1];
    EXPECT_EQ(view(*top)->node()->parent(), tray->MagnetCardList[0]);
    EXPECT_FLOAT_EQ(view(*top)->node()->localPosition().y, 10.f);
    EXPECT_FLOAT_EQ(view(*bottom)->node()->localPosition().y, 0.f);
    EXPECT_TRUE(shadowed(view(*bottom)));
    EXPECT_FALSE(shadowed(view(*top)));
    EXPECT_FALSE(bottom->Moving);
    h.screenshot(h.shot("takeout_columns.png"));

    ASSERT_TRUE(h.tap(path(*top)));
    // Only the tapped tile is in the tray, so the two uses of the tool had emptied it.
    EXPECT_EQ(trayTypes(board()), std::vector<int>{top->Type});
    EXPECT_TRUE(bottom->touchable);
    // The tile below takes taps at once, but its shadow is checked only after these frames.
    h.step(30);
    EXPECT_FALSE(shadowed(view(*bottom)));
    ASSERT_TRUE(h.tap(path(*bottom)));
    EXPECT_TRUE(columns[0].empty());
    EXPECT_EQ(trayTypes(board()).size(), 2u);
}
