// The collect event's reward presenter: its flights, its panel and its close.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/GoldenReward.h"
#include "events/RewardIconItem.h"
#include "tests/events/CollectScreenFixture.h"

using Quorrel::GoldenReward;

namespace {

class GoldenRewardTest : public collecttest::CollectScreenTest {
  protected:
    // The base setup must run first because the presenter is placed into the screen it prepares.
    // If the assertion here fails, GoogleTest skips the test body, so the tests can use the
    // pointer without a check.
    void SetUp() override {
        CollectScreenTest::SetUp();
        runWindow(2, 1, 0);
        presenter = place<GoldenReward>("UI/Widgets/GoldenReward");
        ASSERT_NE(presenter, nullptr);
    }
    /// Shows step `step`'s reward and steps until the panel waits for the close tap.
    void showStep(int step) {
        // The task is kept in the fixture so that it outlives this helper. A failed assertion
        // below leaves the helper alone, and the calling test goes on.
        task = presenter->showGetReward(step, {300, 700});
        ASSERT_TRUE(h->runUntil([&] { return task.done(); }, 5));
        ASSERT_TRUE(presenter->canClick);
        ASSERT_TRUE(presenter->btnNode->activeSelf());
    }
    GoldenReward* presenter = nullptr;
    engine::Task<void> task;
};

}  // namespace

TEST(GoldenReward, TheBendLiesTwoThirdsAcrossAndOneThirdUpUnlessReversed) {
    struct Case {
        engine::Vec2 from, ctrl;
        bool reverse;
        engine::Vec2 bend;
    };
    for (const Case& c :
         {Case{{0, 0}, {300, 600}, false, {200, 200}}, Case{{0, 0}, {300, 600}, true, {100, 400}},
          Case{{-30, 60}, {-30, 60}, false, {-30, 60}}}) {
        // From (0, 0) to (300, 600), two thirds across is 200 and one third up is 200. Reversed,
        // the shares swap and give 100 and 400. When both points are the same, the bend falls on
        // that point.
        const engine::Vec2 b = GoldenReward::bendPoint(c.from, c.ctrl, c.reverse);
        EXPECT_NEAR(b.x, c.bend.x, 1e-3);
        EXPECT_NEAR(b.y, c.bend.y, 1e-3);
    }
}

TEST_F(GoldenRewardTest, NoPointsMeansNoFlight) {
    auto flight = presenter->showCollect(0, 0, {0, 0}, {0, 0}, "");
    EXPECT_TRUE(flight.done()) << "returns at once";
    EXPECT_FALSE(presenter->isShown());
}

TEST_F(GoldenRewardTest, TheBadgeLandsOnTheBarAndTheOverlayHides) {
    // The third argument is where the badge must end, as the landing check below shows.
    auto flight = presenter->showCollect(3, 3, {200, -400}, {-100, 200}, "result/cake");
    EXPECT_TRUE(presenter->isShown());
    EXPECT_FLOAT_EQ(presenter->collectPanelCanvasGroup->alpha(), 0.88f);
    // Collecting shows its own layer while the reward panel stays fully transparent, although both
    // belong to the same presenter.
    EXPECT_FLOAT_EQ(presenter->panelCanvasGroup->alpha(), 0);
    EXPECT_EQ(presenter->collectIcon->sprite, "result/cake");
    h->step(2);
    EXPECT_GT(presenter->collectNode->localScale().x, 0) << "the badge grows toward 3";
    ASSERT_TRUE(h->runUntil([&] { return flight.done(); }, 3));
    EXPECT_FALSE(presenter->isShown());
    // The node keeps its last position after the overlay hides, so the landing point can still be
    // read here.
    const engine::Vec2 landed = presenter->collectNode->position();
    EXPECT_NEAR(landed.x, 200, 1);
    EXPECT_NEAR(landed.y, -400, 1);
}

TEST_F(GoldenRewardTest, ClosingFliesTheCoinsOnceAndTheNextRewardFliesToTheBar) {
    showStep(1);  // 50 coins alone
    EXPECT_FLOAT_EQ(presenter->panelCanvasGroup->alpha(), 0.88f);
    EXPECT_TRUE(presenter->rewardNode->activeSelf());
    EXPECT_EQ(presenter->reward->countText->text(), "+50");
    EXPECT_FALSE(presenter->newRewardAnimFinished);
    presenter->onCloseClick();
    // The second tap comes in the same frame, before any coin has flown. If it were accepted, a
    // second group of coins would start and the count of eight below would not hold.
    presenter->onCloseClick();
    EXPECT_FALSE(presenter->closeBtn->interactable);
    ASSERT_TRUE(h->runUntil([&] { return flyingCoins() > 0; }, 1));
    h->step(20);
    EXPECT_EQ(flyingCoins(), 8) << "one flight of eight coins";
    EXPECT_EQ(presenter->flyCashCount, 0);
    // The reward widget is used again for the next step: it showed "+50" before the close and now
    // carries the hint count.
    EXPECT_EQ(presenter->reward->countText->text(), "+2") << "step 2's hint flies to the bar";
    ASSERT_TRUE(h->runUntil([&] { return presenter->newRewardAnimFinished; }, 3));
    // The point passed to showGetReward is where the next reward has to arrive, here (300, 700).
    const engine::Vec2 at = presenter->rewardNode->position();
    EXPECT_NEAR(at.x, 300, 1);
    EXPECT_NEAR(at.y, 700, 1);
    ASSERT_TRUE(h->runUntil([&] { return !presenter->isShown(); }, 2));
}

TEST_F(GoldenRewardTest, ABoxStepOpensWithItsContentsAndAfterTheLastStepTheCloseEndsAtOnce) {
    showStep(3);  // 100 coins and a shuffle in box 2
    EXPECT_TRUE(presenter->rewardBoxNode->activeSelf());
    // Boxes are numbered from 1 and the sprite list from 0, so box 2 uses entry 1.
    EXPECT_EQ(presenter->rewardBoxImage->sprite, presenter->rewardBox[1]);
    int shown = 0;
    // A visible item adds 1 and a hidden one 0, which leaves the number of contents shown.
    for (auto* item : presenter->rewardBoxList) shown += item->node()->activeSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(presenter->flyCashCount, 100);
    // The box reward is still open, waiting for its tap, so it is stopped before another step is
    // shown on the same presenter.
    presenter->stopAll();

    showStep(10);
    // With no next reward to fly, the close has nothing to wait for, so both checks hold without
    // stepping a frame.
    presenter->onCloseClick();
    EXPECT_TRUE(presenter->newRewardAnimFinished) << "no step beyond the last";
    EXPECT_FALSE(presenter->isShown());
}
