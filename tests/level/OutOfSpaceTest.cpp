/*
 * Plays the ways out of a level that has run out of room or of time: pay coins to go on, be sent
 * to the shop, or give up and then quit or retry. No board is played; the dialogs are opened by
 * name after startLevel has set lives and coins and marked a life at stake. Buttons are then
 * tapped, and frames must be stepped before the outcome is read from the player record, the
 * screens on show and the recorded events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "level/GameCtrl.h"
#include "level/LevelFailUI.h"
#include "level/RotateHelp.h"
#include "tests/level/ResultFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

using Quorrel::GameCtrl;

class OutOfSpaceTest : public resulttest::ResultTest {
  protected:
    /// The shop openings reported, by their source.
    std::vector<int> shops() const {
        // lastJson keeps one payload per event type, so the result has at most one entry per shop,
        // in the order of this list and not of time. A repeated opening shows only in the events
        // counter. -1 marks a payload without "From".
        std::vector<int> from;
        for (const char* type : {"OpenSimpleShopUI", "OpenShopUI"}) {
            auto it = lastJson.find(type);
            if (it != lastJson.end()) from.push_back(it->second.value("From", -1));
        }
        return from;
    }
    void openDialog(const std::string& name) {
        Quorrel::UIHelp::Open(name);
        // A failed ASSERT leaves just this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(ready(name));
    }
    /// Give up, then the fail screen's one page, then `button` there.
    void giveUpThen(const std::string& dialog, const std::string& button) {
        ASSERT_TRUE(h->tap(dialog + "/Panel/GiveUpBtn"));
        ASSERT_TRUE(ready("LevelFailUI"));
        ASSERT_TRUE(h->tap("LevelFailUI/Panel/" + button));
        h->step(60);
    }
};

struct PlayOnCase {
    const char* name;
    int cash;
    bool pays;
};

class OutOfSpacePlayOn : public OutOfSpaceTest, public ::testing::WithParamInterface<PlayOnCase> {};

TEST_P(OutOfSpacePlayOn, PaysThenHandsTheBoardBackHalfASecondLater) {
    const PlayOnCase c = GetParam();
    startLevel(5, c.cash);
    openDialog("OutOfSpaceUI");
    EXPECT_EQ(text("OutOfSpaceUI/Panel/PlayOnBtn/TextCostCoin"), "200");
    ASSERT_TRUE(h->tap("OutOfSpaceUI/Panel/PlayOnBtn"));
    h->step(2);
    if (!c.pays) {
        EXPECT_EQ(shops(), std::vector<int>{3});
        EXPECT_EQ(events["OpenSimpleShopUI"], 1);
        EXPECT_TRUE(isOpen("ShopUI"));
        EXPECT_EQ(player().Cash, c.cash);
        EXPECT_EQ(events["OutOfCellContinue"], 0);
        // Waits well past the 35 frames after which the paid path has closed the dialog, so a late
        // close would be caught.
        h->step(60);
        EXPECT_TRUE(isOpen("OutOfSpaceUI")) << "the dialog stays for the shop's return";
        EXPECT_FALSE(Quorrel::GameCtrl::Instance().canClick);
        return;
    }
    // After 2 frames the coins are gone (500 - 200 = 300) and the event is out, yet clicks are
    // still blocked: the payment comes at once, the board only with the delay checked below.
    EXPECT_EQ(player().Cash, c.cash - 200);
    EXPECT_EQ(events["OutOfCellContinue"], 1);
    EXPECT_EQ(lastJson["OutOfCellContinue"].value("ContinueType", ""), "Hint");
    EXPECT_EQ(lastJson["OutOfCellContinue"].value("CostCash", 0), 200);
    EXPECT_FALSE(Quorrel::GameCtrl::Instance().canClick);
    h->step(33);
    EXPECT_TRUE(Quorrel::GameCtrl::Instance().canClick);
    EXPECT_FALSE(isOpen("OutOfSpaceUI"));
}

// 500 covers the price of 200, 199 misses it by one coin. The names become part of the test names,
// where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(OutOfSpace, OutOfSpacePlayOn,
                         ::testing::Values(PlayOnCase{"EnoughCoins", 500, true},
                                           PlayOnCase{"ShortOfCoinsShop", 199, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutOfSpaceTest, LifePictureFollowsTheWindowTheLevelStartedIn) {
    for (bool unlimited : {false, true}) {
        GameCtrl::Instance().isUnlimitedLife = unlimited;
        // Called before the opening, so the check of DCShowAdTimer below tells what the dialog
        // leaves behind.
        GameCtrl::Instance().CreateDCAdTimer();
        openDialog("OutOfSpaceUI");
        EXPECT_EQ(shown("OutOfSpaceUI/Panel/lifeNode"), !unlimited);
        EXPECT_FALSE(GameCtrl::Instance().DCShowAdTimer) << "no in-level ad over the dialog";
        Quorrel::UIHelp::Close("OutOfSpaceUI");
        h->step(30);
    }
}

TEST_F(OutOfSpaceTest, GiveUpAndQuitChargesOnceReportsAndGoesHome) {
    startLevel(5, 0);
    openDialog("OutOfSpaceUI");
    giveUpThen("OutOfSpaceUI", "cancelBtn");
    EXPECT_EQ(top(), "MainUI");
    EXPECT_FALSE(isOpen("OutOfSpaceUI"));
    EXPECT_EQ(player().getCurrentLife(), 4);
    EXPECT_EQ(events["LevelFailOutOfCell"], 1);
    // 5 lives less one: the report carries the count after the charge.
    EXPECT_EQ(lastJson["LevelFailOutOfCell"].value("FinishEnergy", 0), 4);
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
    EXPECT_EQ(events["LevelQuit"], 0) << "as a fail, not as a quit";
    EXPECT_EQ(interstitials(), placements({Quorrel::InterstitialAdFrom::LevelFailOutOfCell}));
    // The screen may be gone by now; the cast then gives null and the check passes.
    auto* fail = dynamic_cast<Quorrel::LevelFailUI*>(ui().GetUIByName("LevelFailUI"));
    EXPECT_TRUE(!fail || !fail->quitGame) << "the quit callback clears itself";
}

TEST_F(OutOfSpaceTest, RetryWithTheLastLifeEndsAtTheLivesScreenThenHome) {
    startLevel(1, 0);
    openDialog("OutOfSpaceUI");
    giveUpThen("OutOfSpaceUI", "okBtn");
    EXPECT_EQ(events["LevelFailOutOfCell"], 1);
    // The default of -9 keeps a missing field from passing as the expected 0.
    EXPECT_EQ(lastJson["LevelFailOutOfCell"].value("FinishEnergy", -9), 0);
    EXPECT_FALSE(lifeAtStake());
    EXPECT_EQ(top(), "LifeUI");
    ASSERT_TRUE(ready("LifeUI"));
    ASSERT_TRUE(h->tap("LifeUI/Panel/closeBtn"));
    h->step(30);
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
    EXPECT_FALSE(lifeAtStake());
    EXPECT_EQ(top(), "MainUI");
}

TEST_F(OutOfSpaceTest, RetryWithLivesLeftRestarts) {
    startLevel(3, 0);
    openDialog("OutOfSpaceUI");
    giveUpThen("OutOfSpaceUI", "okBtn");
    EXPECT_EQ(player().getCurrentLife(), 2);
    // The charge clears the old stake, as the last-life test shows, so a stake here comes from the
    // new start.
    EXPECT_TRUE(lifeAtStake()) << "the level starts again";
    EXPECT_EQ(interstitials().size(), 1u);
}

TEST_F(OutOfSpaceTest, OutOfTimeBuysTenSecondsEachTimeNeverMore) {
    startLevel(5, 250);
    for (int round = 0; round < 2; ++round) {
        // Back to zero in both rounds, so the 10 afterwards is one purchase and not a sum.
        GameCtrl::Instance().LeftDCTime = 0;
        openDialog("OutOfTimeUI");
        EXPECT_EQ(text("OutOfTimeUI/Panel/TextAddTime"), "+10");
        ASSERT_TRUE(h->tap("OutOfTimeUI/Panel/AddTimeBtn"));
        h->step(30);
        EXPECT_FLOAT_EQ(GameCtrl::Instance().LeftDCTime, 10);
        EXPECT_FALSE(isOpen("OutOfTimeUI"));
    }
    // Two rounds at 99 take 250 to 151 and then to 52, too little for a third, so the next tap
    // ends at the shop with source 4.
    EXPECT_EQ(player().Cash, 250 - 2 * 99);
    EXPECT_EQ(events["TimeoutContinue"], 2);

    openDialog("OutOfTimeUI");
    ASSERT_TRUE(h->tap("OutOfTimeUI/Panel/AddTimeBtn"));
    h->step(2);
    EXPECT_EQ(shops(), std::vector<int>{4});
    EXPECT_EQ(player().Cash, 52);
    EXPECT_TRUE(isOpen("OutOfTimeUI"));
}

// Dormant while timed mode is off: giving up after the clock leaves the life at stake marked.
TEST_F(OutOfSpaceTest, OutOfTimeGiveUpChargesAndRaisesNothing) {
    startLevel(5, 0);
    openDialog("OutOfTimeUI");
    giveUpThen("OutOfTimeUI", "cancelBtn");
    EXPECT_EQ(top(), "MainUI");
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
    EXPECT_EQ(player().Life, 5);
    EXPECT_EQ(events["LevelFailOutOfCell"], 0);
    EXPECT_TRUE(interstitials().empty());
}

TEST_F(OutOfSpaceTest, RotateHelpLoopsByItselfAndOkCloses) {
    openDialog("RotateHelp");
    auto* help = dynamic_cast<Quorrel::RotateHelp*>(ui().GetUIByName("RotateHelp"));
    // No tap comes before the checks, so the animation has to keep itself going; normalizedTime
    // passes 1.0 after one full round.
    h->step(300);
    EXPECT_EQ(help->HelpAnim->currentStateName(), "rotate");
    EXPECT_GT(help->HelpAnim->normalizedTime(), 1.0) << "the state went round";
    ASSERT_TRUE(h->tap("RotateHelp/Panel/BtOk"));
    h->step(30);
    EXPECT_FALSE(isOpen("RotateHelp"));
}

}  // namespace
