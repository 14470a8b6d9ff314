// The collect event's intro and ladder windows.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "events/CCProgressRewardItem.h"
#include "events/CoffeeProgressUI.h"
#include "events/CoffeeTimeUI.h"
#include "events/DoubleItemTip.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "tests/events/CollectScreenFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIScrollView.h"

using Quorrel::CCProgressRewardItem;
using Quorrel::CoffeeProgressUI;
using Quorrel::CoffeeTimeUI;
using Quorrel::RewardStates;

namespace {

class CoffeeTime : public collecttest::CollectScreenTest {
  protected:
    CoffeeTimeUI* open() {
        auto* w = dynamic_cast<CoffeeTimeUI*>(Quorrel::UIHelp::Open("CoffeeTimeUI"));
        EXPECT_TRUE(ready("CoffeeTimeUI"));
        return w;
    }
    void close() {
        Quorrel::UIHelp::Close("CoffeeTimeUI");
        // Half a second of frames lets the window finish closing before a test opens it again.
        h->step(30);
    }
};

class CoffeeProgress : public collecttest::CollectScreenTest {
  protected:
    CoffeeProgressUI* open() {
        auto* w = dynamic_cast<CoffeeProgressUI*>(Quorrel::UIHelp::Open("CoffeeProgressUI"));
        EXPECT_TRUE(ready("CoffeeProgressUI"));
        return w;
    }
    // Searches the row views and not the record list, so it returns null for a step that has no
    // view at the current scroll position. Views without data are passed over.
    static CCProgressRewardItem* rowOf(CoffeeProgressUI* w, int order) {
        for (auto* view : w->ScrollView->ItemsList)
            if (auto* row = dynamic_cast<CCProgressRewardItem*>(view);
                row && row->data && row->data->order == order)
                return row;
        return nullptr;
    }
    // Counts the tips shown among box, double and lock, each in a version below and one above the
    // row, so that a test can demand exactly one or none.
    static int shownTips(CoffeeProgressUI* w) {
        int n = 0;
        for (engine::Node* tip : {w->downBoxTip->node(), w->upBoxTip->node(), w->downDoubleTip->node(),
                                  w->upDoubleTip->node(), w->downLockTip->node(), w->upLockTip->node()})
            n += tip->activeSelf();
        return n;
    }
};

}  // namespace

TEST_F(CoffeeTime, TheFirstIntroOfAWindowCountsAsShownAndTheQueueStopsOfferingIt) {
    runWindow(2, 0, 0, /*popStart=*/true);
    EXPECT_TRUE(golden().IsNeedToShow());
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(saved().popStart);
    EXPECT_FALSE(golden().IsNeedToShow());
    // Loading into a fresh object reads what was stored; the live data would show the change even
    // if nothing had been saved.
    Quorrel::OtherData stored;
    Quorrel::DataMng::Load(stored);
    EXPECT_FALSE(stored.goldenData.popStart) << "saved at once";

    // The score decides the button: at 0 the window offers play, and with a banked point, as
    // further down, continue.
    EXPECT_TRUE(w->playNode->activeSelf());
    EXPECT_FALSE(w->continueNode->activeSelf());
    // Step 1 needs 10 points, and that number must have replaced the placeholder v1 in the text.
    EXPECT_NE(w->descText->text().find("10"), std::string::npos) << w->descText->text();
    EXPECT_EQ(w->descText->text().find("v1"), std::string::npos);
    // The coins of the ladder's last row, step 10.
    EXPECT_EQ(w->coinsText->text(), "300");
    EXPECT_TRUE(w->coffeeArray.front()->activeSelf());
    EXPECT_FALSE(w->cakeArray.front()->activeSelf());
    h->step(10);
    EXPECT_TRUE(h->screenshot("screenshots/collect/coffee-intro.png"));
    close();

    saved().score = 1;  // a banked point
    w = open();
    EXPECT_FALSE(w->playNode->activeSelf());
    EXPECT_TRUE(w->continueNode->activeSelf());
}

TEST_F(CoffeeTime, AZedoDuzurudWindowShowsTheCakeThemeAndOkWithoutTheHomeOnlyCloses) {
    // Window 3 uses the second ladder, Id 11 to 13, where window 2 uses the first. With one step
    // paid the next row is Id 12, which needs 15 points.
    runWindow(3, 1, 4);
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cakeArray.front()->activeSelf());
    EXPECT_FALSE(w->coffeeArray.front()->activeSelf());
    EXPECT_NE(w->descText->text().find("slices"), std::string::npos);
    EXPECT_NE(w->descText->text().find("15"), std::string::npos) << "step 2 of the cake ladder";
    // Again the last row of the ladder in use: Id 13 pays 200 coins.
    EXPECT_EQ(w->coinsCakeText->text(), "200");
    h->step(10);
    EXPECT_TRUE(h->screenshot("screenshots/collect/cake-intro.png"));
    // No home page is open here, so OK has nothing to start: the window goes away and isGaming
    // stays false.
    ASSERT_TRUE(h->tap("CoffeeTimeUI/Panel/okBtn"));
    h->step(30);
    EXPECT_EQ(ui().GetUIByName("CoffeeTimeUI"), nullptr);
    EXPECT_FALSE(Quorrel::GameCtrl::Instance().isGaming);
}

TEST_F(CoffeeProgress, ThreeOfTenStepsListTopDownWithTheNextStepThirdFromTheTop) {
    runWindow(2, 3, 4);
    // The records can be built without a window, so order and states are checked here before any
    // view exists.
    auto rows = CoffeeProgressUI::ladderRows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The list runs downwards from the last step: index 0 is step 10 and index 6 is step 4.
        const int order = 10 - static_cast<int>(i);
        EXPECT_EQ(rows[i]->order, order);
        // With three steps paid, 1 to 3 are Got, 4 is the one being worked on, and 5 to 10 are
        // locked.
        const RewardStates want = order <= 3   ? RewardStates::Got
                                  : order == 4 ? RewardStates::Active
                                               : RewardStates::Lock;
        EXPECT_EQ(rows[i]->state, want) << "row " << order;
    }
    EXPECT_TRUE(rows[0]->isLast);
    EXPECT_EQ(rows[0]->rewardList.size(), 3u) << "coins, hint and take-out in that order";
    EXPECT_EQ(rows[0]->rewardList[1].type, Quorrel::RewardType::Hint);

    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ScrollView->DataList.size(), 10u);
    // Row 4 is record 6 (10, 9, ... 4): two rows lie above it in the viewport.
    ASSERT_EQ(std::dynamic_pointer_cast<Quorrel::CCProgressRewardItemData>(w->ScrollView->DataList[6])->order,
              4);
    const float rowHeight = w->ScrollView->itemSize.y;
    const float offset = w->ScrollRect->content()->anchoredPosition().y;
    // Record 6 starts 6 rows below the top of the content, so the list must have scrolled by 4
    // rows to leave 2 above it.
    EXPECT_FLOAT_EQ(6 * rowHeight - offset, 2 * rowHeight) << "the next step is the third row from the top";
    CCProgressRewardItem* got = rowOf(w, 3);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->gotNode->activeSelf());
    EXPECT_FALSE(got->reward->node()->activeSelf()) << "a reached step shows no reward";
    CCProgressRewardItem* active = rowOf(w, 4);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->activeNode->activeSelf());
    EXPECT_FALSE(active->lockNode->activeSelf());
    h->step(10);
    EXPECT_TRUE(h->screenshot("screenshots/collect/ladder.png"));
}

TEST_F(CoffeeProgress, OnlyALockedSingleRewardRowShowsTheLockTip) {
    runWindow(2, 3, 0);
    auto* w = open();
    ASSERT_NE(w, nullptr);
    CCProgressRewardItem* locked = rowOf(w, 5);  // 60 coins alone
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->itemAction);
    // Calls the row's action directly instead of tapping, so the result does not depend on where
    // the row lies on the screen.
    locked->itemAction(locked);
    EXPECT_EQ(shownTips(w), 1);
    // Whether the tip opens above or below depends on the row's position, so either one is
    // accepted.
    EXPECT_TRUE(w->downLockTip->node()->activeSelf() || w->upLockTip->node()->activeSelf());
    h->step(5);
    EXPECT_TRUE(h->screenshot("screenshots/collect/ladder-lock-tip.png"));
    // Cleared between cases, so that a tip left open is not taken for the next one.
    w->hideTips();

    CCProgressRewardItem* box = rowOf(w, 6);  // 70 coins alone, locked
    ASSERT_NE(box, nullptr);
    box = rowOf(w, 4);  // double score alone: the double tip
    ASSERT_NE(box, nullptr);
    // Step 4 is the active row and not a locked one, yet its double score still opens a tip.
    box->itemAction(box);
    EXPECT_TRUE(w->downDoubleTip->node()->activeSelf() || w->upDoubleTip->node()->activeSelf());
    w->hideTips();
    // Row states are worked out when the window opens, so it has to be closed and opened again to
    // pick up the new rewardStep.
    Quorrel::UIHelp::Close("CoffeeProgressUI");
    h->step(30);

    saved().rewardStep = 4;  // the same row is now the active one
    w = open();
    // Looked up again, since the earlier pointer belongs to a row of the closed window.
    locked = rowOf(w, 5);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->lockNode->activeSelf());
    // The same row with the same coins gives no tip now: being locked was what brought it up.
    locked->itemAction(locked);
    EXPECT_EQ(shownTips(w), 0);
}

TEST_F(CoffeeProgress, OkRunsTheOpenersActionAndStaysOpenAndCloseDropsIt) {
    runWindow(2, 1, 3);
    auto* w = open();
    ASSERT_NE(w, nullptr);
    int ran = 0;
    // Stands in for the opener, which sets this action after opening the window; the counter shows
    // that one tap runs it once.
    w->okAction = [&] { ++ran; };
    ASSERT_TRUE(h->tap("CoffeeProgressUI/Panel/okBtn"));
    h->step(5);
    EXPECT_EQ(ran, 1);
    // OK leaves closing to the opener, which lets the home bar put the intro over the ladder.
    EXPECT_NE(ui().GetUIByName("CoffeeProgressUI"), nullptr);
    ASSERT_TRUE(h->tap("CoffeeProgressUI/Panel/closeBtn"));
    h->step(30);
    EXPECT_EQ(ui().GetUIByName("CoffeeProgressUI"), nullptr);
    // The action lasts for one opening: closing clears it, and the next opener has to set its own.
    EXPECT_FALSE(w->okAction);
}
