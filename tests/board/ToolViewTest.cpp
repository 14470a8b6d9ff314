#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/solver/AIConfig.h"
#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "level/GameCtrl.h"
#include "tests/board/BoardViewFixture.h"

using namespace boardtest;

namespace {

class HintToolView : public BoardViewTest {};
class TakeOutToolView : public BoardViewTest {};
class BoardAnalysisView : public BoardViewTest {};

bool shadowed(Quorrel::MatchTile* tile) {
    return tile && tile->ImgShadow && tile->ImgShadow->node()->activeSelf();
}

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

// Parked tiles are drawn on their column anchors, each 10 units above the one under it; only the
// top takes a tap, and taking it uncovers the one under it.
TEST_F(TakeOutToolView, ParkedTilesAreDrawnOnTheirColumnsAndOnlyTopsTakeTaps) {
    auto* tray = Quorrel::BottomRegion::instance;
    ASSERT_EQ(tray->MagnetCardList.size(), 3u);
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
    h.screenshot(::testing::TempDir() + "takeout_columns.png");

    ASSERT_TRUE(h.tap(path(*top)));
    EXPECT_EQ(trayTypes(board()), std::vector<int>{top->Type});
    EXPECT_TRUE(bottom->touchable);
    h.step(30);
    EXPECT_FALSE(shadowed(view(*bottom)));
    ASSERT_TRUE(h.tap(path(*bottom)));
    EXPECT_TRUE(columns[0].empty());
    EXPECT_EQ(trayTypes(board()).size(), 2u);
}

TEST_F(BoardAnalysisView, TheScenesLevelCopiesTheDifficultySwitchesAtItsStart) {
    auto* config = Quorrel::AIConfig::Instance();
    config->IsAdjust = true;
    config->Difficulty = 0.25f;
    config->IsAdjustHalf = true;
    begin(level(row({0, 0, 0})));
    EXPECT_TRUE(board().IsAdjust);
    EXPECT_FLOAT_EQ(board().Difficulty, 0.25f);
    EXPECT_TRUE(board().IsAdjustHalf);
    // A later change reaches the next level only.
    config->IsAdjust = false;
    EXPECT_TRUE(board().IsAdjust);
    config->IsAdjust = false;
    config->Difficulty = 0.6f;
    config->IsAdjustHalf = false;
}

// The level controller reads the statistics of the scene's running level, which counts its own
// taps from its start.
TEST_F(BoardAnalysisView, TheControllersStatisticsReadTheRunningLevel) {
    begin(level(row({0, 0, 0, 1, 1, 1})));
    const Quorrel::LevelStat* stat = Quorrel::GameCtrl::Instance().game.levelStat();
    ASSERT_EQ(stat, &board().levelStat);
    EXPECT_EQ(stat->r1.totalNum, 6);
    ASSERT_TRUE(h.tap(path(*at(board(), 0, 0))));
    EXPECT_EQ(stat->stepNum, 1);
    EXPECT_EQ(stat->burdenNum1, 1);
    EXPECT_TRUE(std::isnan(stat->DownFinishRate(board())));
    begin(level(row({0, 0, 0})));
    stat = Quorrel::GameCtrl::Instance().game.levelStat();
    ASSERT_EQ(stat, &board().levelStat);
    EXPECT_EQ(stat->stepNum, 0) << "a new level counts afresh";
}
