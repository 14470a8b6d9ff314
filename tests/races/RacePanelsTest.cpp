// The races' panels on the level-clear screen.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "level/GameCtrl.h"
#include "races/RedUzavItem.h"
#include "races/RedUzavRankWidget.h"
#include "races/VadEridInfoItem.h"
#include "races/VadEridRankWidget.h"
#include "tests/races/RaceScreenFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::RedUzavRankWidget;
using Quorrel::VadEridRankWidget;

// Tests set the races' data first and call showScreen() afterwards, because the panels draw what
// they find at that moment.
class RacePanels : public racestest::RaceScreenTest {
  protected:
    void SetUp() override {
        RaceScreenTest::SetUp();
        Quorrel::GameCtrl::Instance().PlayingType = Quorrel::PuzzleType::Regular;
    }
    // The multiplier belongs to the game's singleton, so a doubled value would otherwise carry
    // over into later tests.
    void TearDown() override {
        Quorrel::GameCtrl::Instance().activityScoreMulti = 1;
        RaceScreenTest::TearDown();
    }
    /// The level-clear screen's template with both panels, drawn from the races as they stand.
    void showScreen() {
        // A second call replaces the screen, so panel and row pointers taken from the earlier one
        // must not be used any longer.
        if (screen) screen->destroy();
        screen = h->engine().resources().instantiate("UI/LevelclearUI", canvas());
        ASSERT_NE(screen, nullptr);
        zirPanel = screen->findDeep("vadEridRankWidget")->get<VadEridRankWidget>();
        vudPanel = screen->findDeep("redUzavRankWidget")->get<RedUzavRankWidget>();
        ASSERT_NE(zirPanel, nullptr);
        ASSERT_NE(vudPanel, nullptr);
        // One step lets the new panels draw themselves before a test looks at them.
        h->step();
    }
    // A panel is hidden by its scale and not by deactivating its node, so the active flag would
    // not tell.
    static bool shown(engine::Component* panel) { return panel->node()->localScale().x == 1; }
    engine::Node* screen = nullptr;
    VadEridRankWidget* zirPanel = nullptr;
    RedUzavRankWidget* vudPanel = nullptr;
};

TEST_F(RacePanels, SunsUnderDoubleScoreCountTwiceAndPlayTheDoubleEffect) {
    vudIn();
    Quorrel::GameCtrl::Instance().activityScoreMulti = 2;
    // The list already contains the points of the finished level: the player's 6 are the doubled
    // points just won, so the score before the level was 0.
    vud().UpdateRankList(scores({{"a", 20, 1}, {me, 6, 5}, {"b", 2, 3}}));
    vudData().score = 6;
    vud().gameScoreFromLevel = 6;
    showScreen();
    ASSERT_TRUE(shown(vudPanel));
    EXPECT_FALSE(shown(zirPanel));
    ASSERT_TRUE(h->runUntil(
        [&] { return vudPanel->collectAnim->currentStateName() == "collectScoreFromUpX2"; }, 1.0));
    // The 6 points from the level divided by the multiplier of 2 give the plain "+3"; the second
    // text then shows the full "+6".
    EXPECT_EQ(vudPanel->collectText->text(), "+3");
    EXPECT_EQ(vudPanel->collectDoubleText->text(), "+6");
    // The points are taken as soon as they are shown, so drawing the panel again would not count
    // them twice.
    EXPECT_EQ(vud().gameScoreFromLevel, 0) << "once per level";
    EXPECT_EQ(vudPanel->itemsList[1]->scoreText->text(), "0") << "the score before the level";
    seconds(0.7);
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-panel-go.png"));
    seconds(1.2);
    EXPECT_EQ(vudPanel->itemsList[1]->scoreText->text(), "6");
}

TEST_F(RacePanels, AClimbFromFourthToSecondSlidesTheRowsToTheirNewPlaces) {
    vudIn();
    // These are the standings after the level. The player's 15 include 6 new points, so the score
    // before was 9, below c's 10, and the place was fourth; now it is second.
    vud().UpdateRankList(scores({{"a", 20, 1}, {me, 15, 9}, {"b", 12, 2}, {"c", 10, 3}}));
    vudData().score = 15;
    vud().gameScoreFromLevel = 6;
    showScreen();
    ASSERT_EQ(vudPanel->itemsList.size(), 5u);
    auto* own = vudPanel->itemsList[1];
    auto* fourth = vudPanel->itemsList[3];
    ASSERT_TRUE(
        h->runUntil([&] { return vudPanel->collectAnim->currentStateName() == "collectScoreFromUp"; }, 1.0));
    EXPECT_EQ(own->scoreText->text(), "9");
    // World positions are compared, because the player's row already belongs to the second place
    // and only its inner node is moved down to where the fourth row stands.
    EXPECT_NEAR(own->rankNode->position().y, fourth->node()->position().y, 0.01f)
        << "starts at the old place";
    // The new score marks the point from which the slide is given time to finish.
    ASSERT_TRUE(h->runUntil([&] { return own->scoreText->text() == "15"; }, 3.0));
    seconds(0.6);
    // A local position of zero means that the inner node is back inside its own row. The same must
    // hold for b's row, which moved from second to third place.
    EXPECT_NEAR(own->rankNode->localPosition().y, 0, 0.01f) << "slid home";
    EXPECT_NEAR(vudPanel->itemsList[2]->rankNode->localPosition().y, 0, 0.01f);
    EXPECT_EQ(vudPanel->itemsList[2]->scoreText->text(), "12");
}

TEST_F(RacePanels, ZirOderDrawsTheFinishLineAfterTheRowsAtTheTarget) {
    zirIn();
    // The target is 15. Members a and b have reached it and the player has 6, so two rows belong
    // above the line.
    room({{"a", 15, 1}, {"b", 15, 2}, {me, 6, 3}, {"c", 3, 4}, {"d", 1, 5}});
    // The panel stays hidden while the start dialog is still to be shown, so the flag is cleared
    // before drawing.
    zirData().needPopStart = false;
    showScreen();
    ASSERT_TRUE(shown(zirPanel));
    ASSERT_TRUE(h->runUntil([&] { return zirPanel->displayNode->activeSelf(); }, 3.0));
    // Index 2 puts the line behind the rows at 0 and 1 and before the player's row.
    EXPECT_EQ(zirPanel->finishLine->siblingIndex(), 2);
    ASSERT_EQ(zirPanel->itemsList.size(), 5u);
    EXPECT_EQ(zirPanel->itemsList[2]->scoreText->text(), "6/15");
    EXPECT_TRUE(zirPanel->itemsList[2]->myFrame->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-panel-go.png"));
}

TEST_F(RacePanels, AResultGivesWayToTheOtherRaceRunning) {
    vudIn();
    vud().UpdateRankList(scores({{me, 9, 1}, {"a", 3, 2}}));
    // The end is moved one second into the past and the status is then updated, which turns the
    // race into a result without waiting.
    vudData().raceEndTime = at(-1);
    vud().updateStatus();
    ASSERT_EQ(vud().activity.status, GActivityStatus::Result);
    showScreen();
    ASSERT_TRUE(shown(vudPanel)) << "alone, the result shows";
    ASSERT_TRUE(h->runUntil([&] { return vudPanel->rewardNode->activeSelf(); }, 3.0));
    // The player leads with 9 against 3, so the first description, the one for the winner, has to
    // be active.
    EXPECT_TRUE(vudPanel->resultDesArray[0]->node()->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-panel-result.png"));

    zirIn();
    zirData().needPopStart = false;
    ASSERT_EQ(zir().activity.status, GActivityStatus::Go);
    // The screen is built anew because the choice between the panels is made when they draw. The
    // finished race that was shown alone must now yield to the running one.
    showScreen();
    EXPECT_FALSE(shown(vudPanel));
    EXPECT_TRUE(shown(zirPanel));
}

TEST_F(RacePanels, ReadyOffersTheJoinAndOfflineOnlyTheNotice) {
    zirIn(true);
    zirData().needPopStart = false;
    showScreen();
    ASSERT_TRUE(shown(zirPanel));
    EXPECT_TRUE(zirPanel->notActiveNode->activeSelf());
    EXPECT_FALSE(zirPanel->noNetworkNode->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-panel-ready.png"));

    h->platform().reach = engine::Reachability::NotReachable;
    // Calling initView redraws the same panel, so this also checks that the join offer drawn
    // earlier is switched off again.
    zirPanel->initView();
    EXPECT_TRUE(zirPanel->noNetworkNode->activeSelf());
    EXPECT_FALSE(zirPanel->notActiveNode->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-panel-offline.png"));

    // The flag outweighs the offline notice: with the start dialog still to come, the panel hides
    // completely.
    zirData().needPopStart = true;
    zirPanel->initView();
    EXPECT_FALSE(shown(zirPanel)) << "not before its start dialog was shown";
}

}  // namespace
