/*
 * Runs the level controller together with the real in-game screen, from the start call to the win
 * or the quit. A start first goes through a pass of pop-ups; when that ends, the screen rebuilds
 * the level content, reports the start, begins the board and opens the taps in phases. Several
 * tests hold the pass open with a scripted window and change something meanwhile: they quit, or
 * break the level row. The bus events and the ad count then show what was started, reported or
 * undone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoTimer.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/TestPopUp.h"
#include "ui/UIHelp.h"

using Vastrel::DateTimeUtil;

namespace {

/// The level controller with the game's own in-game screen.
class GameCtrlScreenTest : public leveltest::LevelFlowTest {
  protected:
    bool withGameUI() const override { return true; }
    /// A level start whose pop-up pass stays open until the recommended window closes.
    void startHeld() {
        // Scripting the window makes the pass stop at it. It is switched off again as soon as it
        // is open, so that closing it lets the pass run to its end instead of meeting the same
        // window once more.
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, true);
        ctrl().startOvalo(true);
        ASSERT_TRUE(h->runUntil([] { return top() == "DCRecommendUI"; }, 2));
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, false);
    }
    // Null means that no board has begun, whether the region itself is absent or it just holds no
    // level yet.
    static Quorrel::LevelBoard* board() {
        return Quorrel::TileRegion::instance ? Quorrel::TileRegion::instance->level() : nullptr;
    }
    std::vector<std::string> levelEvents() const { return sequence({"bus LevelStart", "bus LevelQuit"}); }
};

TEST_F(GameCtrlScreenTest, GameCtrlBeginOpensTapsInThreePhasesAfterTheStartPass) {
    setPlayer(5, 5);
    startHeld();
    // The pass runs over the screen: no taps, no board, nothing reported; one finger only.
    EXPECT_TRUE(isOpen("GameUI"));
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(h->find("GameUI/topBar/LevelText")->get<engine::Text>()->text(), "Level 5");
    h->step(10);
    EXPECT_FALSE(ctrl().canClick);
    EXPECT_FALSE(ctrl().touchIgnoreAnim);
    EXPECT_EQ(board(), nullptr);
    EXPECT_TRUE(levelEvents().empty());

    Quorrel::UIHelp::Close("DCRecommendUI");
    ASSERT_TRUE(h->runUntil([] { return ctrl().touchIgnoreAnim; }, 3));
    // The opening plays: tiles only, the start reported, the board on the rebuilt content.
    EXPECT_FALSE(ctrl().canClick);
    // Comparing the whole list also proves that the start was reported once and no quit came with
    // it.
    EXPECT_EQ(levelEvents(), std::vector<std::string>{"bus LevelStart level=5 bank=0"});
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->board.AllMatchTiles.size(), 3u);
    ASSERT_TRUE(h->runUntil([] { return ctrl().canClick; }, 3));
    EXPECT_FALSE(ctrl().touchIgnoreAnim);

    ctrl().Quit(true);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(levelEvents().back(), "bus LevelQuit level=5 bank=0");
    ASSERT_TRUE(h->runUntil([] { return !isOpen("GameUI"); }, 2));
}

TEST_F(GameCtrlScreenTest, GameCtrlAbandonedStartLeftDuringItsPassNeverStartsTheBoard) {
    setPlayer(5, 5);
    startHeld();
    ctrl().Quit(true);
    Quorrel::UIHelp::Close("DCRecommendUI");
    // The pass still runs to its end after the quit. The 60 steps that follow give the screen a
    // full second in which it could wrongly begin the board.
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 2));
    h->step(60);
    EXPECT_EQ(board(), nullptr);
    EXPECT_FALSE(ctrl().canClick);
    EXPECT_FALSE(ctrl().touchIgnoreAnim);
    EXPECT_TRUE(levelEvents().empty()) << "neither started nor quit";
    EXPECT_FALSE(isOpen("GameUI"));
}

TEST_F(GameCtrlScreenTest, GameCtrlNoContentAtTheScreensRebuildUndoesTheStart) {
    setPlayer(5, 5);
    startHeld();
    leveltest::LevelFlowTest::setLevels({{5, "0^0^x^1"}});  // the row breaks while the pass runs
    Quorrel::UIHelp::Close("DCRecommendUI");
    ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 3));
    h->step(30);
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_FALSE(atStake());
    EXPECT_FALSE(isOpen("GameUI"));
    EXPECT_EQ(board(), nullptr);
}

TEST_F(GameCtrlScreenTest, GameCtrlDailyAdTimerShowsAnInterstitialEveryIntervalUntilTheWin) {
    setPlayer(30, 5);
    ctrl().startDCOvalo(DateTimeUtil::Now());
    ASSERT_TRUE(h->runUntil([] { return ctrl().canClick; }, 3));
    EXPECT_EQ(h->find("GameUI/topBar/LevelText")->get<engine::Text>()->text(), "Jan 1");
    forget();
    for (int shown = 1; shown <= 2; ++shown) {
        // The interval is 90 s, so a jump of 91 s passes it once and yields one more ad in each
        // round.
        h->jump(91);
        ASSERT_TRUE(h->runUntil([&] { return interstitials() == shown; }, 5));
        h->step(5);
        ASSERT_TRUE(ctrl().DCShowAdTimer);
        EXPECT_FALSE(ctrl().DCShowAdTimer->IsDone()) << "re-armed after ad " << shown;
    }
    ctrl().finish(0);
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
    EXPECT_EQ(interstitials(), 3) << "the win's own";
    // Two ads in the level and one for the win make 3. Another interval must add nothing, which
    // shows that the win stopped the timer.
    h->jump(91);
    h->step(30);
    EXPECT_EQ(interstitials(), 3);
}

TEST_F(GameCtrlScreenTest, GameCtrlRoadASavedLevelSixPlayedOnTheScreenToTheLevelClear) {
    setPlayer(6, 5);
    ctrl().startOvalo(true);
    ASSERT_TRUE(h->runUntil([] { return ctrl().canClick; }, 3));
    // The ids are copied before the first tap, so the loop does not depend on what the taps do to
    // the board's list.
    std::vector<int> ids;
    for (const auto* t : board()->board.AllMatchTiles) ids.push_back(t->id);
    for (int id : ids) ASSERT_TRUE(h->tap("Tile" + std::to_string(id)));
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 5));
    EXPECT_EQ(sequence({"bus Level", "bus Screen LevelclearUI", "ad "}), levelSixWon());
}

}  // namespace
