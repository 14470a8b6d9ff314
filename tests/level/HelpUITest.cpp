/*
 * Drives the help screen through its four pages and checks where the index, the arrows and the
 * dots end up. A test opens the screen by name and waits for canClick, since a page turn or close
 * asked for before that is dropped. After a turn it steps thirty frames, so the slide has settled
 * before Index is compared with the pager's own state. Closing only deactivates the screen, so a
 * test can still reach the object and open it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "level/HelpUI.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/MenuUI.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/PageView.h"
#include "ui/UIHelp.h"
#include "ui/UIScrollView.h"

namespace {

/// The shipped help screen opened by name over the game's main scene.
class HelpUITest : public screentest::ScreenTest {
  protected:
    Quorrel::HelpUI* open() {
        auto* ui = dynamic_cast<Quorrel::HelpUI*>(Quorrel::UIHelp::Open("HelpUI"));
        EXPECT_NE(ui, nullptr);
        return ui;
    }
    // Waits for canClick and two steps more, so the caller starts from a screen that takes input.
    Quorrel::HelpUI* openSettled() {
        auto* ui = open();
        EXPECT_TRUE(h->runUntil([&] { return ui->canClick; }, 3.0));
        h->step(2);
        return ui;
    }
    // Waits for the node to go inactive, not for its destruction: the one-page test still writes
    // to the screen after this.
    void close(Quorrel::HelpUI* ui) {
        ASSERT_TRUE(h->tap("HelpUI/Panel/CloseBtn"));
        ASSERT_TRUE(h->runUntil([&] { return !ui->node()->activeInHierarchy(); }, 3.0));
    }
    static bool shown(engine::Component* c) { return c->node()->activeInHierarchy(); }
    // One entry per dot in PointList order, so comparing the whole vector checks the number of
    // dots as well as the lit one.
    static std::vector<bool> dots(Quorrel::HelpUI* ui) {
        std::vector<bool> out;
        for (auto* dot : ui->PointList) out.push_back(dot->selectNode->activeSelf());
        return out;
    }
};

TEST_F(HelpUITest, OpensOnTheFirstPageWithAStopPerPage) {
    auto* ui = openSettled();
    ASSERT_EQ(ui->TotalPageNumber, 4);
    // The empty row list must not leave the pager with only two stops.
    EXPECT_EQ(ui->pageView->posList.size(), 4u);
    EXPECT_TRUE(ui->scrollViewH->ItemsList.empty());
    EXPECT_EQ(ui->Index, 0);
    EXPECT_FALSE(shown(ui->LeftBtn));
    EXPECT_TRUE(shown(ui->RightBtn));
    EXPECT_EQ(dots(ui), (std::vector<bool>{true, false, false, false}));
    // Page nodes are named from 1 while Index counts from 0: Page3 is Index 2.
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_TRUE(
            h->find("HelpUI/Panel/scrollViewH/pageView/content/Page" + std::to_string(i))->activeSelf());
}

// Tiles match by kind in the tray, wherever they lay on the board; the page's title says so.
TEST_F(HelpUITest, TheMatchingPageNamesThreeOfAKind) {
    auto* ui = openSettled();
    // The argument is a step from the current page, not a page number: 0 + 2 gives index 2.
    ui->ChangePage(2);
    h->step(30);
    ASSERT_EQ(ui->Index, 2);
    h->screenshot(h->shot("HelpUI-matching-page.png"));
    const std::string page = "HelpUI/Panel/scrollViewH/pageView/content/Page3/";
    EXPECT_EQ(h->find(page + "Title")->get<engine::Text>()->text(), "Three of a kind vanish");
    EXPECT_EQ(
        h->find(page + "Description")->get<engine::Text>()->text().rfind("Three equal tiles in the tray", 0),
        0u);
}

TEST_F(HelpUITest, ButtonsAndDragsTurnPagesAndTheLastPageHolds) {
    auto* ui = openSettled();
    ASSERT_TRUE(h->tap("HelpUI/Panel/RightBtn"));
    h->step(30);
    EXPECT_EQ(ui->Index, 1);
    EXPECT_EQ(dots(ui), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(shown(ui->LeftBtn));

    // The drag is made on the pager itself, so this checks that its page also reaches the screen's
    // Index.
    ASSERT_TRUE(h->drag("HelpUI/Panel/scrollViewH/pageView", -600, 0, 0.6));
    h->step(30);
    EXPECT_EQ(ui->Index, 2);
    EXPECT_EQ(ui->pageView->currentPageIndex, 2);

    ASSERT_TRUE(h->tap("HelpUI/Panel/RightBtn"));
    h->step(30);
    EXPECT_EQ(ui->Index, 3);
    EXPECT_FALSE(shown(ui->RightBtn));
    // Index 3 is the last of four pages, so the step is dropped and the scroll stays at its right
    // end, 1.0.
    ui->ChangePage(1);
    h->step(30);
    EXPECT_EQ(ui->Index, 3);
    EXPECT_FLOAT_EQ(ui->pageView->scrollRect->horizontalNormalizedPosition(), 1.0f);

    ASSERT_TRUE(h->tap("HelpUI/Panel/LeftBtn"));
    h->step(30);
    EXPECT_EQ(ui->Index, 2);
}

TEST_F(HelpUITest, PressesDuringTheOpeningDoNothingAndAReopenStartsAtPageZero) {
    auto* ui = open();
    ASSERT_FALSE(ui->canClick);
    ui->ChangePage(1);
    ui->OnCloseBtnClick();
    // Thirty steps give a wrongly accepted turn or close the time to show.
    h->step(30);
    EXPECT_EQ(ui->Index, 0);
    EXPECT_TRUE(ui->node()->activeInHierarchy());

    ASSERT_TRUE(h->runUntil([&] { return ui->canClick; }, 3.0));
    ASSERT_TRUE(h->tap("HelpUI/Panel/RightBtn"));
    h->step(30);
    // The screen is left on page 1, so the reopen has something to reset.
    ASSERT_EQ(ui->Index, 1);
    close(ui);

    ui = openSettled();
    EXPECT_EQ(ui->Index, 0);
    EXPECT_EQ(ui->pageView->currentPageIndex, 0);
    EXPECT_FLOAT_EQ(ui->pageView->scrollRect->horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(dots(ui), (std::vector<bool>{true, false, false, false}));
}

TEST_F(HelpUITest, OnePageShowsNeitherArrowsNorDots) {
    auto* ui = openSettled();
    close(ui);
    // Set between close and reopen, so the new count takes effect as the screen opens again.
    ui->TotalPageNumber = 1;
    ui = openSettled();
    EXPECT_FALSE(shown(ui->LeftBtn));
    EXPECT_FALSE(shown(ui->RightBtn));
    EXPECT_FALSE(ui->PointParnet->activeInHierarchy());
}

TEST_F(HelpUITest, TheMenusRulesButtonOpensItOnTheFirstPage) {
    auto* menu =
        Quorrel::UIHelp::Open(std::make_shared<Quorrel::MenuUIOpenEventParams>(Quorrel::MenuOpenFrom::Home));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return menu->canClick; }, 3.0));
    h->step(2);
    ASSERT_TRUE(h->tap(menu->node()->findDeep("RulesBtn")->path()));
    ASSERT_TRUE(h->runUntil([&] { return ui().GetUIByName("HelpUI") != nullptr; }, 3.0));
    auto* help = dynamic_cast<Quorrel::HelpUI*>(ui().GetUIByName("HelpUI"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Index, 0);
}

}  // namespace
