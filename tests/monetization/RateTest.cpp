/*
 * Checks when the player is asked for a rating, in which pop-up passes the question may appear,
 * and what follows from the answer on two store builds. The due rule depends on the level, the
 * running puzzle, the interstitial start level and the rated mark. On GP the screen prepares a
 * review flow and launches it for five stars; on Amazon it opens the store page and pays coins a
 * second after the player returns. The simulated store page records its calls, so tests compare
 * these instead of leaving the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/core/Util.h"
#include "level/GameCtrl.h"
#include "monetization/FlyCashUI.h"
#include "monetization/RateLogic.h"
#include "monetization/RateUI.h"
#include "sdk/storepage/StorePageSimulation.h"
#include "tests/support/AdTestSupport.h"
#include "tests/ui/HomeFixture.h"
#include "ui/CheckPopUpkCondition.h"
#include "ui/CheckPopupLogic.h"
#include "ui/UIHelp.h"

namespace {

using Vastrel::IapProvider;

/// The home scene on a store build of the test's choice, with the store pages simulated.
class RateTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        page = sdk::StorePageSimulation::install();
        // The provider decides which rating screen is used. It is static, so it is set before each
        // test; otherwise the Amazon test's choice would carry over to the next.
        Vastrel::Util::EditorIapProvider = IapProvider::GP;
    }
    static Quorrel::RateLogic& rate() { return Quorrel::LogicMng::Instance().RateLogic; }
    /// The regular level `level` running, or none.
    static void playing(int level, bool running = true) {
        player().Level = level;
        auto& c = Quorrel::GameCtrl::Instance();
        c.PlayingType = Quorrel::PuzzleType::Regular;
        c.isGaming = running;
    }
    // Reduces the recorded calls to their names, in the order they were made, for comparison with
    // a plain list.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : page->calls) out.push_back(c.method);
        return out;
    }
    /// The rate pop-up shown as a pass shows it, ready for taps.
    void showPrompt() {
        rate().Show();
        ASSERT_TRUE(ready(Quorrel::RateLogic::GetUIName()));
    }

    std::shared_ptr<sdk::StorePageSimulation> page;
};

TEST_F(RateTest, RateRuleAsksAtItsLevelsWhileARegularLevelRunsUntilRated) {
    struct Case {
        int level;
        bool running;
        Quorrel::PuzzleType type;
        bool due;
    };
    // Levels 11, 51 and 201 are asking levels, 12 is not. The last two rows keep level 11 and
    // break one other condition each: no running level, then a puzzle type other than regular.
    const Case cases[] = {
        {11, true, Quorrel::PuzzleType::Regular, true},   {12, true, Quorrel::PuzzleType::Regular, false},
        {51, true, Quorrel::PuzzleType::Regular, true},   {201, true, Quorrel::PuzzleType::Regular, true},
        {11, false, Quorrel::PuzzleType::Regular, false}, {11, true, Quorrel::PuzzleType::DC, false},
    };
    for (const Case& c : cases) {
        playing(c.level, c.running);
        // Has to follow playing(), which would set the type back to Regular.
        Quorrel::GameCtrl::Instance().PlayingType = c.type;
        EXPECT_EQ(rate().IsNeedToShow(), c.due) << c.level << " " << c.running;
    }
    playing(11);
    // The player is on level 11. Interstitials starting at 11 already apply to this level and hold
    // the question back; starting at 12 they do not, and it is due again.
    adtest::deliverRemote({{"AdInterstitialLevel", 11}});
    EXPECT_FALSE(rate().IsNeedToShow()) << "interstitials from level 11 on";
    adtest::deliverRemote({{"AdInterstitialLevel", 12}});
    EXPECT_TRUE(rate().IsNeedToShow());
    player().SetIsRated(true);
    EXPECT_FALSE(rate().IsNeedToShow());
}

// The question belongs to play, so the home pass leaves it out even though the rule itself says it
// is due.
TEST_F(RateTest, RatePromptComesWithTheLevelStartAndNextLevelPassesNotTheHomePass) {
    playing(11);
    auto& queue = Quorrel::LogicMng::Instance().CheckPopupLogic;
    struct Case {
        Quorrel::CheckPopUpkCondition pass;
        bool opens;
    };
    for (const Case c : {Case{Quorrel::CheckPopUpkCondition::MainOrder, false},
                         Case{Quorrel::CheckPopUpkCondition::LevelStartOrder, true},
                         Case{Quorrel::CheckPopUpkCondition::NextLevelOrder, true}}) {
        SCOPED_TRACE(static_cast<int>(c.pass));
        // The pass is not finished while its pop-up is open. The screen is therefore closed before
        // waiting for done(), or the wait would run out. Closing does not mark the player as
        // rated, so the next case can ask again.
        auto pass = queue.PopUpIfNeeded(c.pass);
        h->step(2);
        EXPECT_EQ(isOpen("RateUI"), c.opens);
        if (c.opens) Quorrel::UIHelp::Close("RateUI");
        ASSERT_TRUE(h->runUntil([&] { return pass.done(); }, 3));
    }
}

// Showing the screen already requests the review flow, so that it is ready if needed. Three stars
// end with the player marked as rated and that request as the sole call.
TEST_F(RateTest, RateStarsGateTheButtonAndOnlyFiveOpenTheReviewFlow) {
    playing(11);
    showPrompt();
    EXPECT_EQ(top(), "RateUI");
    const std::string stars = "RateUI/Panel/RateStarsParentObj";
    ASSERT_EQ(h->find(stars)->childCount(), 5u);
    EXPECT_FALSE(h->find("RateUI/Panel/RateBtn")->get<engine::Button>()->interactable);
    h->step();
    ASSERT_TRUE(h->tap(stars + "/Star3/StarButton"));
    // Tapping the third star lights indices 0, 1 and 2, and leaves 3 and 4 dark.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(h->find(stars)->child(i)->find("StarButton/BrightStarObj")->activeSelf(), i < 3) << i;
    EXPECT_TRUE(h->find("RateUI/Panel/RateBtn")->get<engine::Button>()->interactable);
    h->screenshot(h->shot("RateUI-3stars.png"));
    ASSERT_TRUE(h->tap("RateUI/Panel/RateBtn"));
    h->step(30);
    EXPECT_FALSE(isOpen("RateUI"));
    EXPECT_TRUE(player().IsRated());
    EXPECT_EQ(calls(), (std::vector<std::string>{"requestReviewFlow"})) << "prepared, not launched";
}

TEST_F(RateTest, RateFiveStarsLaunchTheReviewAndCloseMarksNothing) {
    playing(11);
    showPrompt();
    ASSERT_TRUE(h->tap("RateUI/Panel/CloseBtn"));
    h->step(30);
    EXPECT_FALSE(player().IsRated());
    // Closing is no answer: the level condition still holds and nothing was marked, so the rule
    // would ask again at once on the same level.
    EXPECT_TRUE(rate().IsNeedToShow()) << "due again while level 11 is played";
    playing(51);
    EXPECT_TRUE(rate().IsNeedToShow());

    showPrompt();
    ASSERT_TRUE(h->tap("RateUI/Panel/RateStarsParentObj/Star5/StarButton"));
    ASSERT_TRUE(h->tap("RateUI/Panel/RateBtn"));
    h->step(5);
    EXPECT_TRUE(player().IsRated());
    // The prompt was shown twice in this test, so earlier requests may stand in the list too; the
    // last call is the one that tells whether the review was launched.
    EXPECT_EQ(calls().back(), "launchReviewFlow");
}

// Here the stars are skipped: the button opens the store page directly and marks the player as
// rated right away, before the reward has been paid.
TEST_F(RateTest, RateOnAmazonAnnouncesTheRewardOpensItASecondLaterWithTheCoinsPaid) {
    Vastrel::Util::EditorIapProvider = IapProvider::Amazon;
    playing(11);
    setWallet(5, 100);
    // The coin count on display is kept apart from the wallet. Both start at 100, so that the
    // flight has to end at 100 + 300 = 400.
    Quorrel::FlyCashUI::CurDisplayCash = 100;
    showPrompt();
    EXPECT_EQ(top(), "RateCashUI");
    EXPECT_EQ(text("RateCashUI/Panel/RateCashTxt"), "+300");
    ASSERT_TRUE(h->tap("RateCashUI/Panel/RateBtn"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"openAmazonStore"}));
    EXPECT_TRUE(player().IsRated());
    h->step(2);
    ASSERT_TRUE(h->tap("SystemPanels/StorePagePanel/CloseBtn")) << "back from the store page";
    // With the two frames before it this stays well under a second, so the reward must still be
    // closed; it then has to open within the next second.
    h->step(40);
    EXPECT_FALSE(isOpen("RateRewardUI")) << "not before a second";
    ASSERT_TRUE(h->runUntil([&] { return isOpen("RateRewardUI"); }, 1));
    // The coins are in the wallet before Collect is tapped. The tap just flies them to the
    // displayed count, so leaving the screen early cannot lose them.
    EXPECT_EQ(player().Cash, 400) << "paid as it opens";
    EXPECT_EQ(text("RateRewardUI/Panel/RateCashTxt"), "+300");
    ASSERT_TRUE(ready("RateRewardUI"));
    h->screenshot(h->shot("RateRewardUI.png"));
    ASSERT_TRUE(h->tap("RateRewardUI/Panel/CollectBtn"));
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("RateRewardUI"); }, 5));
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 400) << "the coins flew";
}

}  // namespace
