/*
 * Opens the fail and quit screens in a running game and presses their buttons, checking which page
 * shows after each press. The scores and the unlimited-life flag sit in shared singletons; they
 * are written before the screen is opened, and its run of pages follows from them. The screens act
 * through callbacks that most tests replace with counters, so a press that only turns a page can
 * be told from one that acts. The last test wires no callbacks and follows the real way home from
 * the pause menu, down to the life charged and the ad asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/LevelFailUI.h"
#include "level/LevelQuitUI.h"
#include "tests/level/ResultFixture.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

using Quorrel::FailUIView;
using Quorrel::LogicMng;

struct PageCase {
    const char* name;
    int collect;
    bool cake;
    int suns;
    bool unlimited;
    std::vector<FailUIView> pages;  // shown one after the other; the press on the last acts
};

class FailQuitPages : public resulttest::ResultTest, public ::testing::WithParamInterface<PageCase> {
  protected:
    // The screens are opened by name alone, so a case reaches them through these singletons; call
    // this before Open.
    void score(const PageCase& c) {
        auto& logic = LogicMng::Instance();
        logic.GoldenLogic.gameScore = c.collect;
        logic.GoldenLogic.activity.type =
            c.cake ? Quorrel::GActivityType::CakeMadness : Quorrel::GActivityType::CoffeeTime;
        logic.RedUzavLogic.gameScore = c.suns;
        Quorrel::GameCtrl::Instance().isUnlimitedLife = c.unlimited;
    }
    /// The page drawn: the pictures and the one description that show.
    void expectPage(const std::string& screen, FailUIView page, const PageCase& c) {
        const std::string p = screen + "/Panel/";
        // The two block pages share one parent node and one score text and differ in the child
        // picture, so the parent must show for both.
        const bool block = page == FailUIView::CoffeeBlock || page == FailUIView::CakeBlock;
        EXPECT_EQ(shown(p + "blockNode"), block);
        EXPECT_EQ(shown(p + "blockNode/coffeeNode"), page == FailUIView::CoffeeBlock);
        EXPECT_EQ(shown(p + "blockNode/cakeNode"), page == FailUIView::CakeBlock);
        EXPECT_EQ(shown(p + "sunNode"), page == FailUIView::RedUzav);
        EXPECT_EQ(shown(p + "heartNode"), page == FailUIView::Default || page == FailUIView::Life);
        if (block) {
            EXPECT_EQ(text(p + "blockNode/blockScore"), std::to_string(c.collect));
        }
        if (page == FailUIView::RedUzav) {
            EXPECT_EQ(text(p + "sunNode/sunScore"), std::to_string(c.suns));
        }
        // The description nodes are numbered by the enum's value: the page with value 2 shows des2
        // and hides the rest. Reordering FailUIView therefore means renumbering the nodes.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown(p + "desArray/des" + std::to_string(i)), i == static_cast<int>(page))
                << "des" << i;
        if (page == FailUIView::Default) {
            EXPECT_EQ(shown(p + "lifeNode"), !c.unlimited);
            EXPECT_EQ(shown(p + "noLifeNode"), c.unlimited);
        }
    }
};

TEST_P(FailQuitPages, EachPressShowsTheNextPageAndTheLastOneActs) {
    const PageCase c = GetParam();
    score(c);
    for (const std::string screen : {"LevelFailUI", "LevelQuitUI"}) {
        SCOPED_TRACE(screen);
        int acted = 0;
        auto* base = Quorrel::UIHelp::Open(screen);
        // One of the two casts fits each screen. The ok button retries on the fail screen and
        // quits on the quit screen; both end in the same counter.
        if (auto* fail = dynamic_cast<Quorrel::LevelFailUI*>(base)) fail->retryGame = [&] { ++acted; };
        if (auto* quit = dynamic_cast<Quorrel::LevelQuitUI*>(base)) quit->quitGame = [&] { ++acted; };
        ASSERT_TRUE(ready(screen));
        // With the pages {CoffeeBlock, Life} the first press must show Life and leave acted at 0,
        // and the second brings it to 1. Checking the count before each press catches an action
        // that comes a page too early.
        for (size_t i = 0; i < c.pages.size(); ++i) {
            expectPage(screen, c.pages[i], c);
            EXPECT_EQ(acted, 0);
            ASSERT_TRUE(h->tap(screen + "/Panel/okBtn"));
            h->step(30);
        }
        EXPECT_EQ(acted, 1);
        EXPECT_FALSE(isOpen(screen));
    }
}

// Points, suns and life come in that order, each adding its own page. With 5 points, 3 suns and
// unlimited lives the list ends at RedUzav, as no life is lost; with nothing won the Default page
// stands alone, whatever the life flag says.
INSTANTIATE_TEST_SUITE_P(
    FailQuit, FailQuitPages,
    ::testing::Values(
        PageCase{"NothingWonOneLifePage", 0, false, 0, false, {FailUIView::Default}},
        PageCase{"NothingWonUnlimited", 0, false, 0, true, {FailUIView::Default}},
        PageCase{"PointsThenLife", 5, false, 0, false, {FailUIView::CoffeeBlock, FailUIView::Life}},
        PageCase{"CakeThenLife", 4, true, 0, false, {FailUIView::CakeBlock, FailUIView::Life}},
        PageCase{"SunsThenLife", 0, false, 3, false, {FailUIView::RedUzav, FailUIView::Life}},
        PageCase{
            "AllThree", 5, false, 3, false, {FailUIView::CoffeeBlock, FailUIView::RedUzav, FailUIView::Life}},
        PageCase{"PointsAndSunsUnlimitedSkipTheLife",
                 5,
                 false,
                 3,
                 true,
                 {FailUIView::CoffeeBlock, FailUIView::RedUzav}}),
    [](const auto& info) { return std::string(info.param.name); });

class FailQuitTest : public resulttest::ResultTest {
  protected:
    // Quits and retries are counted apart and hooked up before the first tap, so a test can also
    // show that neither ran.
    Quorrel::LevelFailUI* openFail() {
        auto* fail = dynamic_cast<Quorrel::LevelFailUI*>(Quorrel::UIHelp::Open(Quorrel::UIName::LevelFailUI));
        fail->quitGame = [this] { ++quits; };
        fail->retryGame = [this] { ++retries; };
        EXPECT_TRUE(ready("LevelFailUI"));
        return fail;
    }
    int quits = 0, retries = 0;
};

TEST_F(FailQuitTest, RetryWithoutALifeGoesThroughTheLivesScreenBackToTheFirstPage) {
    startLevel(0, 0);
    LogicMng::Instance().GoldenLogic.gameScore = 5;
    openFail();
    // The 5 points put the block page before the life page, so the retry is reached on the second
    // press. With no life left that press leads to LifeUI and the retry callback stays uncalled.
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/okBtn"));
    h->step(2);
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/okBtn"));
    h->step(30);
    EXPECT_EQ(top(), "LifeUI");
    EXPECT_EQ(retries, 0);
    ASSERT_TRUE(ready("LifeUI"));
    ASSERT_TRUE(h->tap("LifeUI/Panel/closeBtn"));
    ASSERT_TRUE(ready("LevelFailUI"));
    EXPECT_EQ(top(), "LevelFailUI");
    EXPECT_TRUE(shown("LevelFailUI/Panel/blockNode")) << "back at the first page";
    // The screen is back at its first page, so cancel needs one press for each of the two pages
    // before it quits.
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/cancelBtn"));
    h->step(2);
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/cancelBtn"));
    h->step(30);
    EXPECT_EQ(quits, 1) << "the callbacks were kept";
    EXPECT_EQ(retries, 0);
}

TEST_F(FailQuitTest, CloseWorksOnAnyPageAndCallsNothing) {
    LogicMng::Instance().GoldenLogic.gameScore = 5;
    openFail();
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/closeBtn"));
    h->step(30);
    EXPECT_FALSE(isOpen("LevelFailUI"));
    EXPECT_EQ(top(), "GameUI");
    EXPECT_EQ(quits + retries, 0);
}

TEST_F(FailQuitTest, CancelQuitsThenCloses) {
    // No score is set here, so there is one page and one press acts. The callback has run by the
    // time tap returns; the close needs the steps that follow.
    openFail();
    ASSERT_TRUE(h->tap("LevelFailUI/Panel/cancelBtn"));
    EXPECT_EQ(quits, 1);
    h->step(30);
    EXPECT_FALSE(isOpen("LevelFailUI"));
}

// The way home from the pause menu: closing the quit screen resumes the level with nothing
// charged; quitting charges the life at stake, leaves with tracking, opens home and asks for
// the LevelQuit interstitial.
TEST_F(FailQuitTest, MenuHomeThroughTheQuitScreen) {
    startLevel(5, 0);
    auto openMenu = [this] {
        Quorrel::UIHelp::Open(
            std::make_shared<Quorrel::MenuUIOpenEventParams>(Quorrel::MenuOpenFrom::RegularGame));
        ASSERT_TRUE(ready("MenuUI"));
        EXPECT_EQ(text("MenuUI/Panel/TextTitle"), "Paused");
        ASSERT_TRUE(h->tap("MenuUI/Panel/HomeObj/HomeBtn"));
        // At 60 steps a second, 10 steps are about 0.17 s, still inside the wait.
        h->step(10);
        EXPECT_NE(top(), "LevelQuitUI") << "the quit screen waits 0.3 s";
        ASSERT_TRUE(ready("LevelQuitUI"));
        EXPECT_EQ(top(), "LevelQuitUI");
    };
    openMenu();
    ASSERT_TRUE(h->tap("LevelQuitUI/Panel/closeBtn"));
    h->step(30);
    EXPECT_EQ(top(), "GameUI");
    EXPECT_FALSE(ui().GetUIByName("GameUI")->IsUiPause());
    EXPECT_EQ(player().getCurrentLife(), 5);
    EXPECT_TRUE(isOpen("GameUI")) << "the level goes on";

    openMenu();
    ASSERT_TRUE(h->tap("LevelQuitUI/Panel/okBtn"));
    h->step(30);
    // The life goes when the quit is confirmed, not when the menu or the quit screen opens: after
    // the close above there were still 5.
    EXPECT_EQ(player().getCurrentLife(), 4);
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
    EXPECT_EQ(top(), "MainUI");
    EXPECT_EQ(interstitials(), placements({Quorrel::InterstitialAdFrom::LevelQuit}));
}

}  // namespace
