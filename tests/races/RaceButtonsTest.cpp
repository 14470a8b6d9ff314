// The races' buttons on the home page.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "races/RedUzavIconWidget.h"
#include "races/VadEridIconWidget.h"
#include "tests/races/RaceScreenFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::RedUzavIconWidget;
using Quorrel::VadEridIconWidget;

// Tests bring a race into the wanted state first and place its button afterwards, so the button's
// first drawing already reflects that state.
class RaceButtons : public racestest::RaceScreenTest {
  protected:
    VadEridIconWidget* zirIcon() { return place<VadEridIconWidget>("UI/Widgets/VadEridIconWidget"); }
    RedUzavIconWidget* vudIcon() { return place<RedUzavIconWidget>("UI/Widgets/RedUzavIconWidget"); }
};

TEST_F(RaceButtons, TheHomePageCarriesBothButtonsFoldedWhileNoRaceRuns) {
    auto* home = Quorrel::UIHelp::Open("MainUI");
    ASSERT_NE(home, nullptr);
    h->step(30);
    // Folded means scaled to zero: the node stays in the home page and can still be found, so a
    // missing node and a hidden one are different failures.
    for (const char* name : {"VadEridIconWidget", "RedUzavIconWidget"}) {
        engine::Node* n = home->node()->findDeep(name);
        ASSERT_NE(n, nullptr) << name;
        EXPECT_FLOAT_EQ(n->localScale().x, 0) << name;
    }
}

TEST_F(RaceButtons, AResultReadsFinishedWithTheDotOnlyOnline) {
    zirIn();
    zirEnded();
    ASSERT_EQ(zir().activity.status, GActivityStatus::Result);
    auto* icon = zirIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->node()->localScale().x, 1);
    EXPECT_EQ(icon->rankCountdownText->text(), "FINISHED");
    EXPECT_EQ(icon->rankCountdownText->color, icon->finishColor);
    EXPECT_TRUE(icon->redPoint->activeSelf());
    EXPECT_FALSE(icon->noNetworkNode->activeSelf());

    // Nothing is called on the button after this change. It has to notice the lost connection by
    // itself within the 1.1 seconds that follow.
    h->platform().reach = engine::Reachability::NotReachable;
    seconds(1.1);
    EXPECT_FALSE(icon->redPoint->activeSelf()) << "no dot offline";
    EXPECT_TRUE(icon->noNetworkNode->activeSelf());
}

TEST_F(RaceButtons, TheRankShowsOnlyAboveZeroAndSwitchesThePicture) {
    zirIn();
    auto* icon = zirIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->iconArray.size(), 2u);
    // Ranks 0 and -1 both count as no rank and give an empty text with the first picture; rank 3
    // gives "3" with the second.
    for (const auto& [rank, text, picture] :
         {std::tuple{0, "", 0}, std::tuple{3, "3", 1}, std::tuple{-1, "", 0}}) {
        zirData().rank = rank;
        icon->setRankText(0);
        EXPECT_EQ(icon->rankText->text(), text) << rank;
        EXPECT_EQ(icon->icon->sprite, icon->iconArray[size_t(picture)]) << rank;
    }
}

TEST_F(RaceButtons, TheCountdownReadsHoursThenDays) {
    zirIn();
    auto* icon = zirIcon();
    ASSERT_NE(icon, nullptr);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 90000 seconds are 86400 plus 3600, so one
    // day and one hour, and the days form is used.
    for (const auto& [left, text] : {std::pair{3725.f, "01:02:05"}, std::pair{90000.f, "1d 1h"}}) {
        zir().activity.leftTime = left;
        icon->setCountdownText();
        EXPECT_EQ(icon->rankCountdownText->text(), text);
        EXPECT_EQ(icon->rankCountdownText->color, icon->countdownColor);
    }
}

TEST_F(RaceButtons, VudUdadFoldsWhenItsRaceIsSettledAndAFoldedButtonIsNotRefreshed) {
    vudIn();
    ASSERT_EQ(vud().activity.status, GActivityStatus::Go);
    auto* icon = vudIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->node()->localScale().x, 1);
    // The fold is checked straight afterwards with no step in between, so it must happen within
    // the status change itself.
    vud().activity.updateStatus(GActivityStatus::Finish, 600);
    EXPECT_FLOAT_EQ(icon->node()->localScale().x, 0);
    // A marker that any refresh would overwrite. The wait of 2.2 seconds is twice the time in
    // which a visible button picked up a change above.
    icon->rankCountdownText->setText("held");
    seconds(2.2);
    EXPECT_EQ(icon->rankCountdownText->text(), "held");
}
TEST_F(RaceButtons, BothButtonsStandInTheHomeColumn) {
    zirIn();
    zirEnded();
    // Passing true leaves this race in Ready, so the page carries one button for a finished race
    // and one for a race still to be joined.
    vudIn(true);
    zirData().rank = 2;
    auto* home = Quorrel::UIHelp::Open("MainUI");
    ASSERT_NE(home, nullptr);
    h->step(70);
    // The result waiting at home pops up its room window; the player closes it.
    while (auto* top = ui().GetUIByName(ui().GetTopUIName().value_or(""))) {
        if (top->uiName == "MainUI") break;
        // Windows are closed from the top down, with 40 steps after each, until the home page is
        // on top again and the picture shows nothing over it.
        Quorrel::UIHelp::Close(top->uiName);
        h->step(40);
    }
    for (const char* name : {"VadEridIconWidget", "RedUzavIconWidget"})
        EXPECT_FLOAT_EQ(home->node()->findDeep(name)->localScale().x, 1) << name;
    EXPECT_TRUE(h->screenshot("screenshots/races/home-buttons.png"));
}

}  // namespace
