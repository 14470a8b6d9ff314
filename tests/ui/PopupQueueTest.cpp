/*
 * Checks the queue that shows pop-ups one after another at a given moment, such as reaching the
 * home screen or starting a level. A case scripts which kinds are due and writes the PopupOrder
 * rows, both before it asks for a pass. PopUpIfNeeded then queues the due rows of that moment's
 * column and opens the first, and each closing opens the next. The end is seen in two places:
 * isFinished changes with the last closing, while the task returned to the caller completes on a
 * later frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/solver/AIConfig.h"
#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "tests/support/DailyBonusDue.h"
#include "tests/support/TestPopUp.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/CheckPopupLogic.h"
#include "ui/PopUpUI.h"
#include "ui/PopupOrderTable.h"
#include "ui/UIHelp.h"

using namespace screentest;
using Quorrel::CheckPopUpkCondition;
using Quorrel::PopUpUIType;
using Quorrel::UIHelp;

namespace {

/// The screen fixtures (DailyRewardUI, DCUnlockUI, RankWindowUI, RemoveAdUI, MainUI, GameUI;
/// no DCRecommendUI or OfferUI) with a queue of the test's own and a PopupOrder table per test.
/// Every scripted pop-up kind starts not due.
class PopupQueueTest : public ScreenTest {
    // Plain recording stand-ins for the home and in-game screens the foreground rule looks at,
    // and for the remove-ads screen.
    std::vector<std::filesystem::path> extraOverlays() const override {
        return {QUORREL_TESTS_DIR "/ui/fixtures/popups"};
    }

  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The due flags are static and outlive a test, so they are cleared both before and after
        // each one.
        resetControls();
        engine::Log::clearMemory();
        queue.Init();
    }
    // These are shared objects too: IsCloseAllPopUp left on would end every later pass at once,
    // and the test's table would go on standing in for the real one.
    void TearDown() override {
        resetControls();
        Quorrel::AIConfig::Instance()->IsCloseAllPopUp = false;
        Quorrel::GameCtrl::Instance().isGaming = false;
        Quorrel::GameTable::ResetForTest();
        ScreenTest::TearDown();
    }
    static void resetControls() {
        testsupport::setDailyBonusDue(false);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCUnlockUI, false);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RankWindowUI, false);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RemoveAdUI, false);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, false);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::OfferUI, false);
    }
    // OfferUI is left not due; the case that needs it scripts it itself.
    static void dueAll() {
        testsupport::setDailyBonusDue(true);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCUnlockUI, true);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RankWindowUI, true);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RemoveAdUI, true);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, true);
    }
    /// Rows as "Name Main LevelStart NextLevel Foreground Eat", tab-separated, one per line.
    static void setOrder(const std::string& rows) {
        // A 0 in a moment's column keeps the row out of that moment, and other numbers give its
        // place, lowest first.
        auto table = std::make_unique<Quorrel::PopupOrderTable>("PopupOrder");
        table->CreatePlainTable("Name\tMainOrder\tLevelStartOrder\tNextLevelOrder\tForegroundOrder\tEat\n" +
                                rows);
        // Takes the place of any table set before, so a test may call this again between passes.
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    // An empty string means that no screen is open.
    std::string top() { return ui().GetTopUIName().value_or(""); }
    // Closing is also what drives the queue: the next pop-up opens inside this call.
    void closeTop() { UIHelp::Close(top()); }

    Quorrel::CheckPopupLogic queue;
};

TEST(PopUpUITest, TypesByExactNameAndUnknownKindsLogTheirName) {
    EXPECT_EQ(Quorrel::PopUpUI::GetType("RateUI"), PopUpUIType::RateUI);
    EXPECT_EQ(Quorrel::PopUpUI::GetType("AllowTrackingUI"), PopUpUIType::AllowTrackingUI);
    // The match is case-sensitive, and a name that fits no kind gives None.
    EXPECT_EQ(Quorrel::PopUpUI::GetType("rateui"), PopUpUIType::None);
    engine::Log::clearMemory();
    EXPECT_EQ(Quorrel::PopUpUI::Create(PopUpUIType::None), nullptr);
    EXPECT_EQ(engine::Log::count("Unknown PopUpUITypeNone", engine::LogLevel::Error), 1u);
    // Every kind from 1 to 13 must create an object that reports the same kind. The bound is
    // written by hand, so a kind added after 13 is not covered until it is raised.
    for (int v = 1; v <= 13; ++v) {
        auto popUp = Quorrel::PopUpUI::Create(static_cast<PopUpUIType>(v));
        ASSERT_NE(popUp, nullptr) << v;
        EXPECT_EQ(static_cast<int>(popUp->type), v);
    }
    EXPECT_EQ(Quorrel::PopUpUI::Create(PopUpUIType::DCUnlockUI)->GetUIName(), "DCUnlockUI");
}

TEST_F(PopupQueueTest, PassShowsByColumnOrderTiesInTableOrderAndEndsAfterTheLastClose) {
    dueAll();
    // In the MainOrder column DCUnlockUI has 1 and goes first. DailyRewardUI and RankWindowUI
    // share 2 and keep their table order, and RemoveAdUI has 0 and stays out although it is due,
    // which leaves three in the queue.
    setOrder(
        "DailyRewardUI\t2\t0\t0\t0\t0\nDCUnlockUI\t1\t0\t0\t0\t0\nRankWindowUI\t2\t0\t0\t0\t0\n"
        "RemoveAdUI\t0\t1\t0\t0\t0\n");
    auto pass = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    EXPECT_EQ(top(), "DCUnlockUI") << "the first pop-up opens inside the call";
    EXPECT_FALSE(queue.isFinished);
    EXPECT_EQ(engine::Log::count("<color=green>AddPopUp--></color> DailyRewardUI 2"), 1u);
    EXPECT_EQ(engine::Log::count("popUpList.Count:3"), 1u);

    std::vector<std::string> shown{top()};
    for (int i = 0; i < 2; ++i) {
        // No frame is stepped here, so the next screen must already be open when the closing
        // returns.
        closeTop();
        shown.push_back(top());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"DCUnlockUI", "DailyRewardUI", "RankWindowUI"}))
        << "each kept row once, in the pass's order";
    h->step();
    // RankWindowUI is still open, so a frame alone must not complete the task.
    EXPECT_FALSE(pass.done());
    closeTop();
    EXPECT_TRUE(queue.isFinished);
    EXPECT_FALSE(pass.done()) << "the caller resumes at its next once-a-frame test";
    h->step();
    EXPECT_TRUE(pass.done());
    EXPECT_EQ(top(), "") << "no row shows again while the pass runs";
}

TEST_F(PopupQueueTest, EatLeavesOutARowOnceAnEarlierOneIsQueued) {
    struct Case {
        bool dailyDue, unlockDue;
        std::vector<PopUpUIType> queued;
    };
    // DailyReward (Eat), DCUnlock, then RankWindow (Eat), with an unknown name between.
    const std::vector<Case> cases{
        {true, true, {PopUpUIType::DailyRewardUI, PopUpUIType::DCUnlockUI}},
        {false, true, {PopUpUIType::DCUnlockUI}},
        {false, false, {PopUpUIType::RankWindowUI}},
    };
    // Bogus has no kind, so it adds nothing to the queue, but the rows after it are still
    // considered.
    setOrder(
        "DailyRewardUI\t1\t0\t0\t0\t1\nDCUnlockUI\t2\t0\t0\t0\t0\nBogus\t3\t0\t0\t0\t0\n"
        "RankWindowUI\t4\t0\t0\t0\t1\n");
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RankWindowUI, true);
    auto& rows = Quorrel::GameTable::GetTable<Quorrel::PopupOrderTable>().GetAllElement();
    // In the first round DailyRewardUI enters an empty queue, so its Eat does not matter,
    // DCUnlockUI has no Eat and joins, and RankWindowUI is left out because the queue is no longer
    // empty. In the last round nothing is queued before RankWindowUI, so it gets in.
    for (const auto& c : cases) {
        testsupport::setDailyBonusDue(c.dailyDue);
        Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCUnlockUI, c.unlockDue);
        engine::Log::clearMemory();
        // AddPopUp only fills the list and opens nothing, so a queue that never starts a pass is
        // enough here.
        Quorrel::CheckPopupLogic fresh;
        fresh.AddPopUp(rows);
        EXPECT_EQ(fresh.popUpList, c.queued) << c.dailyDue << c.unlockDue;
        EXPECT_EQ(engine::Log::count("Unknown PopUpUITypeNone", engine::LogLevel::Error), 1u);
        EXPECT_EQ(engine::Log::count("AddPopUp--></color> Bogus 3"), 1u) << "every row is logged";
    }
}

TEST_F(PopupQueueTest, PassWithNothingDueEndsAtOnceAndARequestDuringAPassQueuesNothing) {
    setOrder("DailyRewardUI\t1\t0\t0\t0\t0\nDCUnlockUI\t0\t1\t0\t0\t0\n");
    auto empty = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    EXPECT_TRUE(queue.isFinished);
    EXPECT_EQ(top(), "");
    // Even an empty pass is given a frame before its caller is expected to resume.
    h->step();
    EXPECT_TRUE(empty.done());

    dueAll();
    auto pass = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    // DCUnlockUI is due and has a place in this column, so only the running pass keeps it from
    // being queued.
    auto during = queue.PopUpIfNeeded(CheckPopUpkCondition::LevelStartOrder);
    EXPECT_TRUE(during.done()) << "a request during a pass completes at once";
    EXPECT_TRUE(queue.popUpList.empty());
    EXPECT_EQ(ui().GetStackUINames(), (std::vector<std::string>{"DailyRewardUI"}));
    closeTop();
    h->step();
    EXPECT_TRUE(pass.done());
}

TEST_F(PopupQueueTest, ACallerWaitsForAPassThatStartsBeforeItsNextTest) {
    testsupport::setDailyBonusDue(true);
    setOrder("DailyRewardUI\t1\t0\t0\t0\t0\n");
    auto first = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    closeTop();
    // The first pass has ended, but its caller tests once a frame and has not looked yet. By the
    // time it does, this second pass is running, so it waits for that one as well.
    auto second = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    EXPECT_EQ(top(), "DailyRewardUI");
    h->step();
    EXPECT_FALSE(first.done());
    closeTop();
    h->step();
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(second.done());
}

TEST_F(PopupQueueTest, FollowUpWindowKeepsThePassWaitingUntilItClosesToo) {
    dueAll();
    setOrder("DailyRewardUI\t1\t0\t0\t0\t0\nDCUnlockUI\t2\t0\t0\t0\t0\n");
    auto pass = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    // Announced while DailyRewardUI is still open; otherwise its closing would open DCUnlockUI at
    // once.
    queue.WillPopUI("ScreenA");
    UIHelp::Open("ScreenA");
    UIHelp::Close("DailyRewardUI");
    EXPECT_EQ(top(), "ScreenA") << "the next pop-up waits for the follow-up window";
    UIHelp::Close("ScreenA");
    EXPECT_EQ(top(), "DCUnlockUI");
    closeTop();
    EXPECT_TRUE(queue.isFinished);

    // The pass is over, so the name must not be kept, where it could hold up a later pass.
    queue.WillPopUI("ScreenB");
    EXPECT_TRUE(queue.willPopUpList.empty()) << "outside a pass nothing is awaited";
}

TEST_F(PopupQueueTest, TerminateKeepsOnlyTheExcludedScreenAndAnUnawaitedNameEndsAtAnyClose) {
    dueAll();
    setOrder("DCUnlockUI\t0\t1\t0\t0\t0\nDailyRewardUI\t0\t2\t0\t0\t0\n");
    auto own = queue.PopUpIfNeeded(CheckPopUpkCondition::LevelStartOrder);
    queue.WillPopUI("ScreenA");
    // Drops the queued DailyRewardUI and the announced ScreenA. Only DCUnlockUI, which is open and
    // awaited, still has to close.
    queue.TerminatePopUp("DCUnlockUI");
    EXPECT_TRUE(queue.popUpList.empty());
    EXPECT_EQ(queue.willPopUpList, (std::vector<std::string>{"DCUnlockUI"}));
    UIHelp::Close("DCUnlockUI");
    EXPECT_TRUE(queue.isFinished);
    EXPECT_EQ(ui().GetUIByName("DailyRewardUI"), nullptr) << "the rest of the queue was dropped";

    auto unawaited = queue.PopUpIfNeeded(CheckPopUpkCondition::LevelStartOrder);
    // ScreenB was never awaited, so the list ends up empty although DCUnlockUI is still open. The
    // pass does not end here; it needs one more closing to notice.
    queue.TerminatePopUp("ScreenB");
    EXPECT_TRUE(queue.willPopUpList.empty());
    EXPECT_FALSE(queue.isFinished);
    UIHelp::Open("ScreenA");
    UIHelp::Close("ScreenA");
    EXPECT_TRUE(queue.isFinished) << "the next closing of any screen ends the pass";
    // No frame has passed since the first pass began, so both callers resume only now.
    h->step();
    EXPECT_TRUE(own.done());
    EXPECT_TRUE(unawaited.done());
}

TEST_F(PopupQueueTest, CloseAllPopUpEndsEveryPassAtOnceShowingNothing) {
    dueAll();
    // The row has a place in all four columns and is due, so nothing but the flag can keep it from
    // showing.
    setOrder("DailyRewardUI\t1\t1\t1\t1\t0\n");
    Quorrel::AIConfig::Instance()->IsCloseAllPopUp = true;
    for (auto moment : {CheckPopUpkCondition::MainOrder, CheckPopUpkCondition::LevelStartOrder,
                        CheckPopUpkCondition::NextLevelOrder, CheckPopUpkCondition::ForegroundOrder}) {
        auto pass = queue.PopUpIfNeeded(moment);
        EXPECT_TRUE(queue.isFinished);
        h->step();
        EXPECT_TRUE(pass.done());
    }
    EXPECT_TRUE(queue.popUpList.empty());
    EXPECT_EQ(top(), "");
}

// A level needs both GameUI on top and isGaming set: the last two rows each lack one of these. The
// home screen passes without isGaming.
TEST_F(PopupQueueTest, ForegroundPassRunsOnTheHomeScreenOrInALevelBeingPlayed) {
    struct Case {
        const char* topScreen;
        bool gaming;
        bool passes;
    };
    const std::vector<Case> cases{
        {"MainUI", false, true}, {"GameUI", true, true}, {"GameUI", false, false}, {"ScreenA", true, false}};
    testsupport::setDailyBonusDue(true);
    setOrder("DailyRewardUI\t0\t0\t0\t1\t0\n");
    for (const auto& c : cases) {
        UIHelp::Open(c.topScreen);
        Quorrel::GameCtrl::Instance().isGaming = c.gaming;
        Vastrel::Track::EnterForegroundTrackEvent e;
        // The event is handed straight to the test's own queue, with no need to raise it through
        // the event manager.
        queue.OnEnterForeground(e);
        EXPECT_EQ(top() == "DailyRewardUI", c.passes) << c.topScreen << c.gaming;
        EXPECT_EQ(!queue.isFinished, c.passes) << c.topScreen << c.gaming;
        // The pop-up goes before the screen under it, so the pass ends and the next round starts
        // with nothing open.
        if (c.passes) closeTop();
        UIHelp::Close(c.topScreen);
        h->step();
        EXPECT_TRUE(queue.isFinished);
    }
}

TEST_F(PopupQueueTest, APopUpThatOpensNothingIsNotAwaited) {
    // DCRecommendUI opens no screen; the offer is withdrawn after the queue was built.
    dueAll();
    // Due, so it is queued, but its turn opens no screen whose closing could move the pass on.
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, true, false);
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::OfferUI, true, false);
    setOrder(
        "DCRecommendUI\t1\t0\t0\t0\t0\nDailyRewardUI\t2\t0\t0\t0\t0\nOfferUI\t3\t0\t0\t0\t0\n"
        "RankWindowUI\t4\t0\t0\t0\t0\n");
    auto pass = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    EXPECT_EQ(top(), "DailyRewardUI") << "inside the call the pass moves past the missing screen";
    // A name left here for DCRecommendUI would wait for a closing that never comes.
    EXPECT_EQ(queue.willPopUpList, (std::vector<std::string>{"DailyRewardUI"}));
    // OfferUI was due when the queue was built and is in it already; from here on it is not due.
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::OfferUI, false, false);
    closeTop();
    EXPECT_EQ(top(), "RankWindowUI") << "a closing moves past the withdrawn offer";
    closeTop();
    EXPECT_TRUE(queue.isFinished);

    // The kind that opens nothing is now last, so the closing of DailyRewardUI has to end the pass
    // itself.
    setOrder("DailyRewardUI\t1\t0\t0\t0\t0\nDCRecommendUI\t2\t0\t0\t0\t0\n");
    auto last = queue.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    closeTop();
    EXPECT_TRUE(queue.isFinished) << "nothing opened as the last pop-up ends the pass";
    EXPECT_TRUE(queue.willPopUpList.empty());
    h->step();
    EXPECT_TRUE(pass.done());
    EXPECT_TRUE(last.done());
}

}  // namespace
