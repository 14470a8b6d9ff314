// The collect event's progress bar: its hidden and still states and its replays of a won level.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/CollectRewardBarWidget.h"
#include "events/DoubleItemTip.h"
#include "events/GoldenReward.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "tests/events/CollectScreenFixture.h"

using Quorrel::CollectRewardBarWidget;
using Quorrel::GActivityStatus;

namespace {

class CollectBar : public collecttest::CollectScreenTest {
  protected:
    // Null when the prefab or its widget component is missing, so the tests assert on it before
    // use.
    CollectRewardBarWidget* clearBar() {
        return place<CollectRewardBarWidget>("UI/Widgets/CollectRewardBarClear");
    }
    static std::string progress(CollectRewardBarWidget* bar) { return bar->progressTxt->text(); }
    /// Steps until the bar's text changes from `from`; the frames it took.
    int framesUntilNot(CollectRewardBarWidget* bar, const std::string& from, int limit = 600) {
        // Gives up silently after `limit` frames and returns that number; a caller that needs the
        // change has to check the text itself.
        int frames = 0;
        while (progress(bar) == from && frames < limit) {
            h->step();
            ++frames;
        }
        return frames;
    }
};

// Hidden takes both signs: the widget's own node scaled to 0 and its inner rootNode switched off.
bool hidden(CollectRewardBarWidget* bar) {
    return bar->node()->localScale().x == 0 && !bar->rootNode->activeSelf();
}

}  // namespace

TEST_F(CollectBar, StaysHiddenAndFinishedWhileTheIntroIsDueOrNoEventRuns) {
    auto* home = place<CollectRewardBarWidget>("UI/Widgets/CollectRewardBar");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->isAfterPop);
    home->initView();
    EXPECT_TRUE(hidden(home)) << "no window known yet";
    EXPECT_TRUE(home->isAnimFinished);

    runWindow(2, 0, 0, /*popStart=*/true);
    home->initView();
    EXPECT_TRUE(hidden(home)) << "the intro is still due";
    EXPECT_TRUE(home->isAnimFinished);
    home->initStaticView();
    EXPECT_TRUE(hidden(home));
    EXPECT_TRUE(home->isAnimFinished);

    // Writing the saved flag changes nothing on screen; the bar reads it again in the next
    // initView.
    saved().popStart = false;
    home->initView();
    EXPECT_FALSE(hidden(home));
    EXPECT_TRUE(home->isAnimFinished) << "without a presenter the bar is still at once";
    EXPECT_EQ(progress(home), "0/10");
}

TEST_F(CollectBar, BankedPointsFlyInAndTheFillRunsToTheScoreInHalfASecond) {
    // The saved score of 7 already contains the 5 points banked next, so the replay has to start
    // from 7 - 5 = 2.
    runWindow(2, 0, 7);
    banked(5);
    auto* bar = clearBar();
    ASSERT_NE(bar, nullptr);
    // Comes before initView: it draws the starting picture and moves the gain from the event logic
    // into the bar, where initView finds it to replay.
    bar->initStaticView();
    EXPECT_EQ(progress(bar), "2/10");
    EXPECT_EQ(golden().gameTotalGetScore, 0) << "the bar takes the level's gain over";
    bar->initView();
    EXPECT_FALSE(bar->isAnimFinished);
    EXPECT_TRUE(bar->goldenReward->isShown()) << "the badge flies first";
    framesUntilNot(bar, "2/10");
    EXPECT_FALSE(bar->goldenReward->isShown()) << "the fill starts once the badge has landed";
    // Counting begins at the first change of text. The text drops fractions, so the frames in
    // which the fill crept from 2 towards 3 are not in the sum; the tolerance of 4 leaves room for
    // them.
    const int frames = framesUntilNot(bar, progress(bar)) + 1;
    int fill = 1;
    // The cap ends the loop when the fill stalls, and the checks below then fail instead of the
    // test hanging.
    while (progress(bar) != "7/10" && fill < 120) {
        h->step();
        ++fill;
    }
    EXPECT_NEAR(fill + frames, 30, 4) << "0.5 s at 60 frames a second";
    h->step(2);
    EXPECT_TRUE(bar->isAnimFinished);
    EXPECT_EQ(progress(bar), "7/10");
}

TEST_F(CollectBar, TwoStepsFillInTurnShowTheMergedRewardsAndGoOnWithTheLeftover) {
    // Score 12 of step 2 (15), a gain of 25: steps 2 and 3 are paid and 2 points are left.
    runWindow(2, 3, 2);
    // A queued entry holds the points before the level, the gain and the step reached. Here 12 +
    // 25 = 37; step 2 takes 15 and step 3 takes 20, which leaves the 2 saved above.
    banked(25, {{12, 25, 2}, {12, 25, 3}});
    auto* bar = clearBar();
    ASSERT_NE(bar, nullptr);
    bar->initStaticView();
    EXPECT_EQ(progress(bar), "12/15");
    bar->initView();

    std::vector<std::string> states;
    std::set<std::string> texts;
    bool boxRose = false;
    Quorrel::GoldenReward* presenter = bar->goldenReward;
    // The condition doubles as a recorder: while waiting for the presenter to accept clicks it
    // collects what the bar passes through, since those states are gone once the wait ends.
    ASSERT_TRUE(h->runUntil(
        [&] {
            const std::string& s = bar->changeAnim->currentStateName();
            // Adds a state when it differs from the last one recorded, so a state held for many
            // frames counts once and a later return to it is listed again.
            if (states.empty() || states.back() != s) states.push_back(s);
            texts.insert(progress(bar));
            // Sticky: the box node may be switched off again before the wait ends.
            boxRose = boxRose || bar->boxRewardsNode->activeSelf();
            return presenter->canClick;
        },
        10));
    EXPECT_EQ(states, (std::vector<std::string>{"rewardChangeIdle", "rewardChange", "rewardChange2",
                                                "rewardChange"}));
    EXPECT_TRUE(texts.count("15/15")) << "the first fill runs to its target";
    EXPECT_TRUE(texts.count("0/20")) << "the second refills from 0";
    EXPECT_TRUE(boxRose) << "step 3 pays two kinds";
    EXPECT_FALSE(bar->rewardNode->activeSelf()) << "the presenter shows the reward";

    // Kinds in order of first appearance, counts summed.
    std::vector<std::pair<Quorrel::RewardType, int>> shown;
    // Inactive items are spare slots of the presenter and are skipped. Step 2 gives the 2 hints,
    // step 3 the 100 coins and the shuffle, hence hints first.
    for (auto* item : presenter->rewardArray)
        if (item->node()->activeSelf()) shown.emplace_back(item->type, item->count);
    EXPECT_EQ(shown, (std::vector<std::pair<Quorrel::RewardType, int>>{{Quorrel::RewardType::Hint, 2},
                                                                       {Quorrel::RewardType::Cash, 100},
                                                                       {Quorrel::RewardType::Shuffle, 1}}));
    EXPECT_FLOAT_EQ(presenter->panelCanvasGroup->alpha(), 0.88f);

    h->step(60);
    EXPECT_TRUE(h->screenshot("screenshots/collect/presenter-merged.png"));
    EXPECT_FALSE(bar->isAnimFinished) << "the bar waits for the player";
    // The replay holds until this tap, and the tap is made after canClick has turned true.
    ASSERT_TRUE(h->tap("TestCanvas/CollectRewardBarClear/goldenReward/view/btnNode/closeBtn"));
    ASSERT_TRUE(h->runUntil([&] { return bar->isAnimFinished; }, 5));
    EXPECT_EQ(progress(bar), "2/20") << "the leftover toward step 4";
    EXPECT_FALSE(golden().checkStepReward()) << "the replay empties the queue";
    EXPECT_TRUE(bar->rewardNode->activeSelf());
}

TEST_F(CollectBar, ADoubleScoreLevelFliesHalfTheTilesAndAllThePoints) {
    Quorrel::GameCtrl::Instance().activityScoreMulti = 2;
    runWindow(2, 0, 9);
    // The 8 points already include the doubling, so 8 / 2 = 4 tiles were collected. The bar starts
    // at 9 - 8 = 1 and ends at 9.
    banked(8);
    auto* bar = clearBar();
    ASSERT_NE(bar, nullptr);
    bar->initStaticView();
    bar->initView();
    Quorrel::GoldenReward* presenter = bar->goldenReward;
    EXPECT_EQ(presenter->collectText->text(), "+4");
    EXPECT_EQ(presenter->doubleCollectText->text(), "+8");
    ASSERT_TRUE(h->runUntil([&] { return presenter->doubleAnim->currentStateName() == "barScoreX2"; }, 2));
    ASSERT_TRUE(h->runUntil([&] { return bar->isAnimFinished; }, 5));
    EXPECT_EQ(progress(bar), "9/10");
    // The multiplier lives in a singleton that outlasts this bar, so it is put back to 1.
    Quorrel::GameCtrl::Instance().activityScoreMulti = 1;
}

TEST_F(CollectBar, ANewViewEndsTheRunningReplayAndADestroyedBarIsLeftAlone) {
    runWindow(2, 0, 7);
    banked(5);
    auto* bar = clearBar();
    ASSERT_NE(bar, nullptr);
    bar->initStaticView();
    bar->initView();
    // Forty frames are two thirds of a second; the assertion after it confirms that the replay is
    // still running, without which the rest would prove nothing.
    h->step(40);  // mid-flight
    ASSERT_FALSE(bar->isAnimFinished);
    // With the bar's own gain cleared, initView has nothing to fly in and must drop the running
    // replay and draw the saved score directly.
    bar->gameTotalGetCount = 0;
    bar->initView();
    EXPECT_TRUE(bar->isAnimFinished) << "nothing left to replay";
    EXPECT_FALSE(bar->goldenReward->isShown());
    EXPECT_EQ(progress(bar), "7/10");
    // Two more seconds give a replay that was merely paused the time to write an old value over
    // the text.
    h->step(120);
    EXPECT_EQ(progress(bar), "7/10") << "the ended replay does not come back";

    // A bar destroyed mid-replay: its replay ends, and status changes no longer reach it.
    bar->gameTotalGetCount = 5;
    // The gain was set on the bar itself, so the replay starts again without another
    // initStaticView.
    bar->initView();
    h->step(40);
    bar->node()->destroy();
    h->step(2);
    // Both changes notify the event's listeners. Nothing is asserted from here on: the check is
    // that the test gets to its end, which a listener or replay still using the destroyed bar
    // could prevent.
    golden().activity.updateStatus(GActivityStatus::Finish, 10);
    golden().activity.updateStatus(GActivityStatus::Go, 10);
    h->step(120);
}

TEST_F(CollectBar, TheCountdownShowsWhileTheWindowHasSecondsLeft) {
    runWindow(2, 0, 3);
    auto* bar = place<CollectRewardBarWidget>("UI/Widgets/CollectRewardBarWindow");
    ASSERT_NE(bar, nullptr);
    bar->initView();
    // The countdown node follows leftTime in the frame update, so a frame has to pass after each
    // change before it is checked.
    h->step();
    EXPECT_TRUE(bar->timeNode->activeSelf());
    EXPECT_FALSE(bar->timeText->text().empty());
    golden().activity.leftTime = -1;  // a stopped countdown
    h->step();
    EXPECT_FALSE(bar->timeNode->activeSelf());
}

TEST_F(CollectBar, PrefabsBindEveryChildAndCarryTheirAnimationStates) {
    struct Case {
        const char* prefab;
        // Name of the node that carries the animator, or null when the prefab is checked for
        // logged errors alone.
        const char* animator;
        std::vector<const char*> states;
    };
    const std::vector<Case> cases{
        {"UI/Widgets/CollectRewardBarClear",
         "changeAnim",
         {"rewardChange", "rewardChange2", "rewardChangeIdle"}},
        {"UI/Widgets/CollectRewardBarClear", "boxReward0", {"boxRewardUp"}},
        {"UI/Widgets/GoldenReward", "anim", {"collectgold", "collectreward", "changereward"}},
        {"UI/Widgets/GoldenReward", "doubleAnim", {"barScoreIdle", "barScoreX2"}},
        {"UI/Widgets/GoldenReward", "rewardBoxAnim", {"openBoxRewardShow", "openBoxRewardShow4"}},
        {"UI/BoxRewardUI", "anim", {"boxRewardShow", "boxRewardShow4"}},
        {"UI/Widgets/CollectRewardBar", nullptr, {}},
        {"UI/Widgets/CollectRewardBarWindow", nullptr, {}},
        {"UI/Widgets/CCProgressRewardItem", nullptr, {}},
        {"UI/Widgets/RewardIconItem", nullptr, {}},
        {"UI/Widgets/RankItemsTip", nullptr, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error is charged to the prefab that logged it.
        engine::Log::clearMemory();
        engine::Node* root = h->engine().resources().instantiate(c.prefab, canvas());
        ASSERT_NE(root, nullptr) << c.prefab;
        // One frame runs before the log is read, so errors from the first update count as well as
        // those from instantiation.
        h->step();
        for (const auto& line : engine::Log::memory())
            EXPECT_NE(line.level, engine::LogLevel::Error) << c.prefab << ": " << line.message;
        if (!c.animator) continue;
        engine::Node* n = root->findDeep(c.animator);
        auto* animator = n ? n->get<engine::Animator>() : nullptr;
        ASSERT_NE(animator, nullptr) << c.prefab << " " << c.animator;
        for (const char* state : c.states) EXPECT_TRUE(animator->hasState(state)) << c.prefab << " " << state;
    }
}

TEST_F(CollectBar, TheRewardIconOpensATipOnlyForABoxOrForDoubleScore) {
    struct Case {
        int rewardStep;  // the next step is this + 1
        bool boxTip, doubleTip;
    };
    // With step 2 paid the next is step 3, whose box holds two kinds; after step 3 comes step 4,
    // double score alone; from 0 comes step 1, plain coins, which open no tip.
    for (const Case& c : {Case{2, true, false}, Case{3, false, true}, Case{0, false, false}}) {
        runWindow(2, c.rewardStep, 0);
        auto* bar = place<CollectRewardBarWidget>("UI/Widgets/CollectRewardBarWindow");
        ASSERT_NE(bar, nullptr);
        bar->initView();
        bar->onRewardClick();
        EXPECT_EQ(bar->rewardTip->node()->activeSelf(), c.boxTip) << "next step " << c.rewardStep + 1;
        EXPECT_EQ(bar->doubleTip->node()->activeSelf(), c.doubleTip) << "next step " << c.rewardStep + 1;
        if (c.boxTip) {
            int icons = 0;
            // Adds 1 for each active icon; step 3 pays coins and a shuffle, which makes 2.
            for (auto* item : bar->rewardTip->rewardList) icons += item->node()->activeSelf();
            EXPECT_EQ(icons, 2);
        }
        // Removes this bar before the next window is set up, so that each case draws a bar of its
        // own.
        bar->node()->destroy();
        h->step();
    }
}

TEST_F(CollectBar, AMissingLadderRowLeavesTheFillEmptyInsteadOfDividingByIt) {
    auto* bar = place<CollectRewardBarWidget>("UI/Widgets/CollectRewardBarWindow");
    ASSERT_NE(bar, nullptr);
    // A plain division would give a fill of -5 for -1 and infinity for 0; both have to end as an
    // empty bar.
    for (float max : {-1.0f, 0.0f}) {
        bar->setProgress(5, max);
        EXPECT_EQ(bar->progressBarImg->fillAmount(), 0) << max;
    }
    // Text and fill treat the fraction differently: 7.9 of 10 is written as 7 but fills 0.79.
    bar->setProgress(7.9f, 10);
    EXPECT_EQ(progress(bar), "7/10") << "whole numbers, the fraction dropped";
    EXPECT_FLOAT_EQ(bar->progressBarImg->fillAmount(), 0.79f);
}
