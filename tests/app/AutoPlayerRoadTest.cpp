// The auto-player on the real game, headless: a level restarted and played fast through the
// level controller, settled by its win, and a visible loop that ends with its owner.
#include <gtest/gtest.h>

#include <string>

#include "board/model/LevelStat.h"
#include "board/solver/AIConfig.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "tests/app/AppFixture.h"
#include "tools/AIAutoPlayer.h"
#include "ui/UIManager.h"

using engine::testing::Harness;

namespace {

std::string top() {
    return Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or("");
}

TEST(AutoPlayerRoad, TestLevelRestartsPlaysAndSettlesTheWinThroughTheLevelController) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    h.start();
    ASSERT_TRUE(apptest::finish(h));
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    const int levelBefore = player.Level;

    auto run = Quorrel::AIAutoPlayer::TestLevel(12);
    ASSERT_TRUE(h.runUntil([&] { return run.done(); }, 60.0));
    const auto [cleared, rate] = run.result();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(rate, 0.f);
    EXPECT_EQ(Quorrel::GameCtrl::Instance().PlayingLevelId, 12);
    EXPECT_EQ(player.Level, levelBefore + 1) << "the win was settled as in play";
    EXPECT_TRUE(Quorrel::AIConfig::Instance()->IsCloseAllPopUp);
    EXPECT_TRUE(h.runUntil([] { return top() == "LevelclearUI"; }, 10.0));

    // A run begun on the level-clear screen is cleared at once.
    auto again = Quorrel::AIAutoPlayer::FinishLevel();
    ASSERT_TRUE(again.done());
    EXPECT_TRUE(again.result().first);
}

TEST(AutoPlayerRoad, TheVisibleLoopPlaysOnAndEndsWithItsOwner) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    h.start();
    ASSERT_TRUE(apptest::finish(h));
    auto restart = Quorrel::AIAutoPlayer::TestRestartLevel(12);
    ASSERT_TRUE(h.runUntil([&] { return restart.done(); }, 30.0));
    ASSERT_EQ(top(), "GameUI");
    auto taps = [] { return Quorrel::GameCtrl::Instance().game.levelStat()->stepNum; };

    Quorrel::AIConfig* config = Quorrel::AIConfig::Instance();
    config->AIAutoPlayerBegin();
    h.step(210);
    EXPECT_GE(taps(), 3) << "one tap a second";
    EXPECT_FALSE(config->aiAutoPlayer->isCancel);

    // The owner goes while the loop waits; the loop ends at its next pass, tapping no more.
    config->node()->destroy();
    h.step();
    const int tapped = taps();
    h.step(180);
    EXPECT_EQ(taps(), tapped);
}

}  // namespace
