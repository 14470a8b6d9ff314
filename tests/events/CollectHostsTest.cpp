// The collect bar on its two hosts: the home page and the level-clear screen.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "events/CoffeeProgressUI.h"
#include "events/CollectRewardBarWidget.h"
#include "events/GoldenReward.h"
#include "level/LevelClearUI.h"
#include "tests/events/CollectScreenFixture.h"
#include "tests/level/ResultFixture.h"
#include "ui/MainPage.h"
#include "ui/MainUI.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

using Quorrel::CollectRewardBarWidget;

namespace {

// Node path from the window down to the bar. Taps find their target by it, so it has to follow the
// home prefab's hierarchy.
const std::string kHomeBar = "MainUI/pagesPanel/pageView/content/mainPage/activityBar";

class CollectBarHosts : public collecttest::CollectScreenTest {
  protected:
    Quorrel::MainUI* openHome() {
        auto* home = dynamic_cast<Quorrel::MainUI*>(Quorrel::UIHelp::Open("MainUI"));
        EXPECT_TRUE(ready("MainUI"));
        // Returns the page once it accepts clicks, so a test can tap straight away.
        EXPECT_TRUE(h->runUntil([&] { return home->mainPage->canClick; }, 5));
        return home;
    }
};

// Builds on the result fixture and not on CollectScreenTest, so it has to set up the collect event
// itself.
class CollectBarLevelClear : public resulttest::ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        // The ladder goes in before Init, the same order as in CollectScreenTest.
        eventstest::installLadder(collecttest::kLadder);
        Quorrel::LogicMng::Instance().GoldenLogic.Init();
    }
};

}  // namespace

TEST_F(CollectBarHosts, TheHomeBarOpensTheIntroFirstAndTheLadderOnceAPointIsBanked) {
    // The window is running before the page opens, so the bar's first picture already shows the
    // event.
    runWindow(2, 0, 0);
    auto* home = openHome();
    ASSERT_NE(home, nullptr);
    CollectRewardBarWidget* bar = home->mainPage->activityBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->rootNode->activeSelf());
    EXPECT_EQ(bar->progressTxt->text(), "0/10");
    h->step(5);
    EXPECT_TRUE(bar->timeNode->activeSelf()) << "the window's countdown";
    EXPECT_TRUE(h->screenshot("screenshots/collect/home-bar.png"));

    ASSERT_TRUE(h->tap(kHomeBar + "/rootNode/barBtn"));
    EXPECT_TRUE(ready("CoffeeTimeUI")) << "nothing collected yet: the intro";
    Quorrel::UIHelp::Close("CoffeeTimeUI");
    h->step(30);

    // Set directly in the saved data with no redraw: the click looks at the score at that moment
    // to choose between intro and ladder.
    saved().score = 4;
    ASSERT_TRUE(h->tap(kHomeBar + "/rootNode/barBtn"));
    ASSERT_TRUE(ready("CoffeeProgressUI"));
    auto* ladder = dynamic_cast<Quorrel::CoffeeProgressUI*>(ui().GetUIByName("CoffeeProgressUI"));
    // The home bar supplies this action when it opens the ladder; without it the OK button would
    // have nothing to run.
    ASSERT_TRUE(ladder->okAction);
    ASSERT_TRUE(h->tap("CoffeeProgressUI/Panel/okBtn"));
    EXPECT_TRUE(ready("CoffeeTimeUI")) << "the ladder's OK opens the intro over it";
    EXPECT_NE(ui().GetUIByName("CoffeeProgressUI"), nullptr);
}

TEST_F(CollectBarHosts, TheBarFollowsTheEventOnlyWhileItIsShown) {
    runWindow(2, 0, 3);
    auto* home = openHome();
    CollectRewardBarWidget* bar = home->mainPage->activityBar;
    ASSERT_TRUE(bar->rootNode->activeSelf());
    golden().activity.updateStatus(Quorrel::GActivityStatus::Finish, 100);
    // No frame passes between the status change and this check, so the redraw must happen inside
    // updateStatus.
    EXPECT_FALSE(bar->rootNode->activeSelf()) << "a status change redraws the bar";
    golden().activity.updateStatus(Quorrel::GActivityStatus::Go, 100);
    EXPECT_TRUE(bar->rootNode->activeSelf());

    Quorrel::UIHelp::Close("MainUI");
    h->step(30);
    // The bar was visible when the page closed. If it were still listening, Finish would switch
    // rootNode off as it did above, so a node that stays active shows that the listener was
    // removed.
    golden().activity.updateStatus(Quorrel::GActivityStatus::Finish, 100);
    EXPECT_TRUE(bar->rootNode->activeSelf()) << "a hidden bar is no longer told";
}

TEST_F(CollectBarLevelClear, AReachedStepFillsTheBarShowsTheRewardAndLeavesTheButtonsFree) {
    auto& golden = Quorrel::LogicMng::Instance().GoldenLogic;
    auto& saved = Quorrel::DataMng::Instance().OtherData.goldenData;
    // Starts the window with step and score at 0; the real values are written after it, because
    // this call would overwrite them.
    ASSERT_TRUE(collecttest::runWindow(2, 0, 0));
    // The level banked 3 points on top of 9: step 1 (50 coins) is paid, 2 points are left.
    saved.rewardStep = 1;
    saved.score = 2;
    golden.gameTotalGetScore = 3;
    // Points before the level, gain and step reached: 9 + 3 = 12, step 1 takes 10, and 2 remain as
    // the saved score.
    golden.newRewardList = {{9, 3, 1}};

    setWallet(5, 100);
    // The player already stands on level 6 while the level being shown as won is 5.
    player().Level = 6;
    player().Save();
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ctrl.PlayingType = Quorrel::PuzzleType::Regular;
    ctrl.PlayingLevelId = 5;
    Quorrel::MatchLevelData data;
    data.Level = 5;
    ctrl.matchLevelData = data;
    auto* screen = dynamic_cast<Quorrel::LevelClearUI*>(Quorrel::UIHelp::Open(Quorrel::UIName::LevelClearUI));
    ASSERT_NE(screen, nullptr);
    CollectRewardBarWidget* bar = screen->activityBar;
    ASSERT_NE(bar, nullptr);
    // Read right after Open with no frame in between, so the screen must draw the starting picture
    // while opening.
    EXPECT_EQ(bar->progressTxt->text(), "9/10") << "the first picture, before the replay";
    EXPECT_FALSE(h->find("LevelclearUI/panelCanvasGroup/titleNode")->activeSelf())
        << "the bar takes the title's place";

    // Waits for the fill's first change; ten frames later the screenshot catches it under way.
    ASSERT_TRUE(h->runUntil([&] { return bar->progressTxt->text() != "9/10"; }, 10));
    h->step(10);
    EXPECT_TRUE(h->screenshot("screenshots/collect/levelclear-fill.png"));
    Quorrel::GoldenReward* presenter = bar->goldenReward;
    ASSERT_TRUE(h->runUntil([&] { return presenter->canClick; }, 5));
    h->step(30);
    EXPECT_TRUE(h->screenshot("screenshots/collect/levelclear-presenter.png"));
    EXPECT_FALSE(screen->isAnimFinished) << "the screen waits for the bar";
    ASSERT_TRUE(h->tap("LevelclearUI/panelCanvasGroup/activityBar/goldenReward/view/btnNode/closeBtn"));
    // The bar ends first and the screen after it, so the two waits follow that order.
    ASSERT_TRUE(h->runUntil([&] { return bar->isAnimFinished; }, 5));
    EXPECT_EQ(bar->progressTxt->text(), "2/15");
    // The screen has steps of its own after the bar, hence a second and longer wait before the
    // buttons are tried.
    ASSERT_TRUE(h->runUntil([&] { return screen->isAnimFinished; }, 10));
    h->step(30);
    EXPECT_TRUE(h->screenshot("screenshots/collect/levelclear-done.png"));
    EXPECT_FALSE(presenter->isShown());
    ASSERT_NE(screen->ContinueBtn, nullptr);
    // The tap goes to the button's place on the screen, so a presenter or bar node left above it
    // would make it fail.
    EXPECT_TRUE(h->tap(screen->ContinueBtn->node()->path())) << "nothing of the bar covers the buttons";
}
