/*
 * Checks that a level begun in the board scene has its own state. The difficulty switches are
 * copied from the shared AIConfig at its start, and the statistics that GameCtrl hands out are
 * those of the level now running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/model/LevelStat.h"
#include "board/solver/AIConfig.h"
#include "board/view/TileRegion.h"
#include "level/GameCtrl.h"
#include "tests/board/view/BoardViewFixture.h"

using namespace boardtest;

namespace {

class BoardAnalysisView : public BoardViewTest {};

}  // namespace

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
    // AIConfig is a shared instance, so the values set above would otherwise carry over to later
    // tests in the same process.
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
    // NaN equals nothing, itself included, so this needs isnan() rather than a comparison.
    EXPECT_TRUE(std::isnan(stat->DownFinishRate(board())));
    begin(level(row({0, 0, 0})));
    // Asked for again, as the earlier pointer was taken for the level that has just been replaced.
    stat = Quorrel::GameCtrl::Instance().game.levelStat();
    ASSERT_EQ(stat, &board().levelStat);
    EXPECT_EQ(stat->stepNum, 0) << "a new level counts afresh";
}
