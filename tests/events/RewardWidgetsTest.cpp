// The reward widgets: icons with their counts, the reward tip, the box window and the two
// double-score widgets.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "events/BoxRewardUI.h"
#include "events/DoubleItemTip.h"
#include "events/DoubleTimeWidget.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "tests/events/CollectScreenFixture.h"
#include "ui/UIHelp.h"

using Quorrel::RewardData;
using Quorrel::RewardType;

namespace {

class RewardWidgets : public collecttest::CollectScreenTest {};
class BoxReward : public collecttest::CollectScreenTest {
  protected:
    // Opens the window, fills it and hooks the close counter. GoogleTest's ASSERT macros need a
    // void function, so a failure is recorded with EXPECT and null is returned; callers assert on
    // the pointer before using it.
    Quorrel::BoxRewardUI* open(int rank, std::vector<RewardData> rewards) {
        auto* box = dynamic_cast<Quorrel::BoxRewardUI*>(Quorrel::UIHelp::Open("BoxRewardUI"));
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        box->initView(rank, rewards);
        box->closeAction = [this] { ++closed; };
        return box;
    }
    // How often the close callback has run. GoogleTest builds a new fixture for each test, so it
    // starts at 0.
    int closed = 0;
};

}  // namespace

TEST_F(RewardWidgets, IconsShowTheKindsPictureAndCountTheTimedKindsInMinutesOrHours) {
    auto* item = place<Quorrel::RewardIconItem>("UI/Widgets/RewardIconItem");
    ASSERT_NE(item, nullptr);
    struct Case {
        RewardType type;
        int count;
        const char* sprite;
        const char* text;
    };
    // Plain kinds show "+count". Timed kinds take the count as minutes: 45 stays "45m", 120
    // becomes "2h" and 90 becomes "1.5h". One view serves all cases, so each show must replace the
    // picture and text of the one before.
    for (const Case& c : {Case{RewardType::Hint, 3, "common/item_hint", "+3"},
                          Case{RewardType::Cash, 50, "common/coin", "+50"},
                          Case{RewardType::DoubleScore, 45, "common/item_doublescore", "45m"},
                          Case{RewardType::DoubleScore, 120, "common/item_doublescore", "2h"},
                          Case{RewardType::UnlimitedLife, 90, "common/item_unlimitedlife", "1.5h"}}) {
        item->show(c.type, c.count);
        EXPECT_EQ(item->icon->sprite, c.sprite) << c.text;
        EXPECT_EQ(item->countText->text(), c.text);
    }
    // The last case left the unlimited-life picture, which is why that one is expected to stay.
    item->updateIconByType(RewardType::END);
    EXPECT_EQ(item->icon->sprite, "common/item_unlimitedlife")
        << "a kind without a picture keeps the last one";
}

TEST_F(RewardWidgets, TheRewardTipHoldsExactlyOneIconPerReward) {
    auto* tip = place<Quorrel::RankItemsTip>("UI/Widgets/RankItemsTip");
    ASSERT_NE(tip, nullptr);
    // Counts active children, because views that are not needed stay under the root and are only
    // switched off.
    const auto shownIcons = [&] {
        int n = 0;
        for (const auto& child : tip->rewardRoot->children()) n += child->activeSelf();
        return n;
    };
    tip->showItemsTips({{RewardType::Cash, 10}, {RewardType::Hint, 1}, {RewardType::Grid, 2}}, {1, 2});
    EXPECT_EQ(shownIcons(), 3);
    EXPECT_EQ(tip->rewardList[2]->countText->text(), "+2");
    // One reward after three: the first view is reused for Shuffle and the other two must be
    // hidden.
    tip->showItemsTips({{RewardType::Shuffle, 4}}, {0, 0});
    EXPECT_EQ(shownIcons(), 1) << "surplus views are hidden, not left showing old rewards";
    EXPECT_EQ(tip->rewardList[0]->type, RewardType::Shuffle);
    EXPECT_TRUE(tip->node()->activeSelf());
    tip->hideItemsTips();
    EXPECT_FALSE(tip->node()->activeSelf());
}

TEST_F(RewardWidgets, TheDoubleTipInADidudoRozaWindowShowsOnlyTheCoffeeLine) {
    // The window must be running before the tip is shown, as the choice among the three lines
    // depends on it.
    runWindow(2, 0, 0);
    engine::Node* bar = h->engine().resources().instantiate("UI/Widgets/CollectRewardBarWindow", canvas());
    auto* tip = bar->findDeep("doubleTip")->get<Quorrel::DoubleItemTip>();
    ASSERT_NE(tip, nullptr);
    tip->showItemsTips({0, 0});
    const auto line = [&](const char* name) { return tip->node()->findDeep(name)->activeSelf(); };
    EXPECT_TRUE(line("coffeeLine"));
    EXPECT_FALSE(line("cakeLine"));
    EXPECT_FALSE(line("rankLine"));
}

TEST_F(RewardWidgets, TheDoubleBadgeHidesItselfInTheFrameTheBoostRunsOut) {
    // One minute of double score; the jump of 61 seconds below lands just past its end.
    Quorrel::DataMng::Instance().OtherData.addDoubleScore(1);
    // The level-clear screen's badge, as its template places it.
    engine::Node* screen = h->engine().resources().instantiate("UI/LevelclearUI", canvas());
    auto* widget = screen->findDeep("doubleTimeWidget")->get<Quorrel::DoubleTimeWidget>();
    ASSERT_NE(widget, nullptr);
    widget->initView();
    EXPECT_TRUE(widget->rootNode->activeSelf());
    EXPECT_EQ(widget->node()->localScale().x, 1);
    EXPECT_FALSE(widget->TimeText->text().empty());
    h->jump(61);
    // A single frame after the jump must be enough: the badge has to notice the end in its own
    // update, with no further call to initView.
    h->step();
    EXPECT_FALSE(widget->rootNode->activeSelf());
    // The end is visible in two places, the inactive root and the node's scale of 0, and both have
    // to change together.
    EXPECT_EQ(widget->node()->localScale().x, 0);
}

TEST_F(BoxReward, OddCountsOpenWithTheFirstStateAndEvenOnesWithTheOther) {
    struct Case {
        size_t rewards;
        const char* state;
    };
    // Three rewards play one opening state, two and four the other, so the choice depends on odd
    // or even and not on size.
    for (const Case& c : {Case{3, "boxRewardShow"}, Case{2, "boxRewardShow4"}, Case{4, "boxRewardShow4"}}) {
        std::vector<RewardData> list(c.rewards, RewardData{RewardType::Hint, 1});
        auto* box = open(1, list);
        ASSERT_NE(box, nullptr);
        // Two frames let the animator enter its state; the opening must still be running at that
        // point.
        h->step(2);
        EXPECT_EQ(box->anim->currentStateName(), c.state) << c.rewards << " rewards";
        EXPECT_FALSE(box->isAnimFinished);
        ASSERT_TRUE(h->runUntil([&] { return box->isAnimFinished; }, 3));
        int shown = 0;
        // The window may own more item views than there are rewards, so only the active ones are
        // counted.
        for (auto* item : box->rewardList) shown += item->node()->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(c.rewards));
        Quorrel::UIHelp::Close("BoxRewardUI");
        // Gives the closed window time to go away before the next case opens it again under the
        // same name.
        h->step(30);
    }
}

TEST_F(BoxReward, RankTwoShowsTheSecondPictureAndOnlyTheSecondCaption) {
    auto* box = open(2, {{RewardType::Cash, 10}, {RewardType::Hint, 1}, {RewardType::DoubleScore, 120}});
    ASSERT_NE(box, nullptr);
    // Pictures and captions are both indexed by rank - 1, so rank 2 uses entry 1, and every other
    // caption must be off.
    EXPECT_EQ(box->rewardBox->sprite, box->iconArray[1]);
    for (size_t i = 0; i < box->desTextArray.size(); ++i)
        EXPECT_EQ(box->desTextArray[i]->node()->activeSelf(), i == 1) << "caption " << i;
    ASSERT_TRUE(h->runUntil([&] { return box->isAnimFinished; }, 3));
    EXPECT_TRUE(h->screenshot("screenshots/collect/box-reward.png"));
}

TEST_F(BoxReward, ThePlacesOpenGoldSilverAndBrownBoxes) {
    // As the race rooms and the league's table colour their places.
    const char* boxes[] = {"golden/box3", "golden/box2", "golden/box1"};
    for (int rank = 1; rank <= 3; ++rank) {
        auto* box = open(rank, {{RewardType::Hint, 1}});
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->rewardBox->sprite, boxes[rank - 1]) << "place " << rank;
        Quorrel::UIHelp::Close("BoxRewardUI");
        h->step(30);
    }
}

TEST_F(BoxReward, CoinsFlyBeforeTheWindowClosesAndASecondClaimIsIgnored) {
    auto* box = open(1, {{RewardType::Hint, 2}, {RewardType::Cash, 50}});
    ASSERT_NE(box, nullptr);
    box->onClaimClick();
    EXPECT_EQ(flyingCoins(), 0) << "a claim before the box has opened is ignored";
    // A claim counts only when the opening has finished and canClick is set, so the test waits for
    // both.
    ASSERT_TRUE(h->runUntil([&] { return box->isAnimFinished && box->canClick; }, 3));
    box->onClaimClick();
    // The second claim comes in the same frame, before any coin has started, so the window itself
    // has to remember the first.
    box->onClaimClick();
    ASSERT_TRUE(h->runUntil([&] { return flyingCoins() > 0; }, 1));
    h->step(20);
    // Twenty frames after the first coin the whole flight is in the air: eight coins from two
    // clicks.
    EXPECT_EQ(flyingCoins(), 8);
    EXPECT_NE(ui().GetUIByName("BoxRewardUI"), nullptr) << "the window waits for the flight";
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(h->runUntil([&] { return closed > 0; }, 5));
    EXPECT_EQ(ui().GetUIByName("BoxRewardUI"), nullptr);
    // Another 60 frames give a late second callback the chance to show up in the count.
    h->step(60);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box->closeAction) << "the close callback runs once, then it is dropped";
}

TEST_F(BoxReward, AHintAloneClosesWithoutCoins) {
    auto* box = open(1, {{RewardType::Hint, 2}});
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return box->isAnimFinished && box->canClick; }, 3));
    box->onClaimClick();
    // Keeps the highest number of coins seen on any check until the window closes. Looking only at
    // the end would miss coins that had flown and gone.
    int most = 0;
    ASSERT_TRUE(h->runUntil(
        [&] {
            most = std::max(most, flyingCoins());
            return closed > 0;
        },
        3));
    EXPECT_EQ(most, 0);
}
