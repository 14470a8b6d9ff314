/*
 * Checks in the running board scene that tapping a stack's top tile gives the tile below a type
 * chosen by difficulty, and that the view draws the new type. AIConfig and the controller are
 * singletons, so the test sets them before the board begins.
 */
#include <gtest/gtest.h>

#include "board/solver/AIConfig.h"
#include "board/view/GameBoardHost.h"
#include "board/view/MonoUtils.h"
#include "engine/ui/Image.h"
#include "level/GameCtrl.h"
#include "tests/board/view/BoardViewFixture.h"

namespace {

using boardtest::at;
using boardtest::stack;
using Quorrel::Direction;

/// The running level in the board scene, on the in-game host, with AIConfig's switches.
class StackRuleInGame : public boardtest::BoardViewTest {
  protected:
    void TearDown() override {
        BoardViewTest::TearDown();
        Quorrel::GameCtrl::Instance().ResetForTest();
    }
    Quorrel::GameBoardHost game;
};

TEST_F(StackRuleInGame, ATapGivesTheUncoveredTileTheTypeTheDifficultyPicksAndTheViewShowsIt) {
    Quorrel::AIConfig* ai = Quorrel::AIConfig::Instance();
    ai->IsAdjust = true;
    ai->Difficulty = 0.f;
    Quorrel::GameCtrl::Instance().canClick = true;
    // Hidden, all tied: 0, 1, 2 under the 3 and 4, 5 under the 6; the easiest is the first.
    Quorrel::TileRegion::instance->Begin(
        game, boardtest::level(boardtest::stage(
                  {}, {stack(0, 0, Direction::Up, {0, 1, 2, 3}), stack(8, 0, Direction::Up, {4, 5, 6})})));
    h.step();
    Quorrel::BoardTile* top = at(board(), 0, 0, 3);
    Quorrel::BoardTile* below = at(board(), 0, 0, 2);
    ASSERT_TRUE(top && below);
    // Changed only after Begin, so a pick that read the live value instead of the starting one
    // would show up.
    ai->Difficulty = 1.f;
    ASSERT_TRUE(h.tap(path(*top)));
    EXPECT_EQ(below->Type, 0) << "the level plays at the difficulty it started with";
    // The types trade places: the uncovered tile held 2 and takes 0 from the bottom tile, which
    // now holds 2.
    EXPECT_EQ(at(board(), 0, 0, 0)->Type, 2);
    h.step(30);
    const Quorrel::MonoUtils& mono = *Quorrel::MonoUtils::instance;
    // If both types shared a sprite, the next check would pass even with the old picture still
    // drawn.
    ASSERT_NE(mono.CardTypeSprite(0), mono.CardTypeSprite(2));
    EXPECT_EQ(view(*below)->ImgType->sprite, mono.CardTypeSprite(0));
}

}  // namespace
