/*
 * Checks the timing and the numbers of the coin-fly overlay, which flies coins and counts a bar
 * up, and the sale badge on the ordinary coin bar. Two counts are kept apart:
 * `FlyCashUI::CurDisplayCash` jumps to its target at once and redraws the screens' bars, while the
 * overlay's own bar counts there later. Tests start a fly, move to given moments with `at` and
 * read the overlay's nodes. Across the tests the schedule is a delay of 0.7 s, about half a second
 * of counting and 0.8 s until the overlay closes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/AppStartState.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "monetization/CashBarWidget.h"
#include "monetization/FlyCashUI.h"
#include "tests/support/ShippedShopTable.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIHelp.h"

using namespace screentest;
using Quorrel::CashBarType;
using Quorrel::FlyCashUI;
using Quorrel::UIHelp;

namespace {

/// Fixed 1/60 s frames from the moment of the first fly; the shown count starts at 500.
class CoinFlyTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FlyCashUI::FollowWallet();
        Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
            Quorrel::TavoEventName::UpdateCashBar,
            Vastrel::EventManager::TavoEventHandle::keyed(this, "bars", [this](Vastrel::BaseEventParams*) {
                // Records the static count at the moment of the event, so the list shows what a
                // bar redrawn by that event would read.
                barUpdates.push_back(FlyCashUI::CurDisplayCash);
            }));
        player().Cash = 500;
        FlyCashUI::CurDisplayCash = 500;
    }
    void TearDown() override {
        // These globals outlive the test; left set, they could show a sale badge in a later one.
        Vastrel::AppStartState::IsStarted = false;
        Quorrel::DataMng::Instance().OtherData.OfferIAPName.clear();
        ScreenTest::TearDown();
    }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    /// Steps until `seconds` have passed since the first fly began.
    void at(double seconds) {
        const int frame = static_cast<int>(std::lround(seconds * 60));
        h->step(frame - frames);
        frames = frame;
    }
    FlyCashUI* overlay() { return dynamic_cast<FlyCashUI*>(ui().GetUIByName("FlyCashUI")); }
    // Gives the text of the overlay's bar, or "closed" or "hidden" when there is none to read.
    std::string bar(const char* name) {
        auto* o = overlay();
        if (!o) return "closed";
        engine::Node* node = o->node()->findDeep(name);
        return node->activeSelf() ? node->findDeep("CashTxt")->get<engine::Text>()->text() : "hidden";
    }
    // Needs an open overlay with this bar visible: `std::stoi` throws on "closed" and "hidden".
    int shownBar() { return std::stoi(bar("NoPlusCashBar")); }
    int coins() {
        int n = 0;
        if (auto* o = overlay())
            for (const auto& child : o->node()->children())
                n += child->name() == "FlyCoin" && child->activeSelf();
        return n;
    }

    std::vector<int> barUpdates;  // the shown count at every "UpdateCashBar"
    int frames = 0;
};

TEST_F(CoinFlyTest, FortyCoinsShowAtOnceOnTheScreensAndCountUpOnTheOverlayFromSevenTenths) {
    player().addCash(40);
    auto fly = UIHelp::FlyCash(40, false, CashBarType::NoPlusButton, nullptr, 8);
    EXPECT_EQ(FlyCashUI::CurDisplayCash, 540);
    EXPECT_EQ(barUpdates, std::vector<int>{540}) << "the screens' bars redraw once, at the new count";
    EXPECT_EQ(bar("WithPlusCashBar"), "hidden");
    EXPECT_EQ(bar("NoPlusCashBar"), "500");
    at(0.35);
    EXPECT_EQ(coins(), 8) << "every coin has started within 0.3 s";
    at(0.5);
    h->screenshot(h->shot("FlyCashUI.png"));
    at(0.68);
    // Just before the delay ends, the bar must still show the old count.
    EXPECT_EQ(shownBar(), 500);
    at(0.95);
    EXPECT_GT(shownBar(), 500);
    EXPECT_LT(shownBar(), 540);
    at(1.25);
    EXPECT_EQ(shownBar(), 540);
    at(1.4);
    EXPECT_EQ(coins(), 0) << "every coin has landed and gone";
    // Counting ends near 1.2 s and the 0.8 s wait runs to about 2.0 s, so the checks at 1.95 and
    // 2.15 enclose the close.
    at(1.95);
    EXPECT_FALSE(fly.done());
    EXPECT_NE(overlay(), nullptr);
    at(2.15);
    EXPECT_TRUE(fly.done());
    EXPECT_EQ(overlay(), nullptr) << "the overlay closes 0.8 s after the count";
    EXPECT_EQ(finished, 1);
}

TEST_F(CoinFlyTest, EdgeFliesKeepTheTimingAndTheCountRules) {
    struct Case {
        const char* name;
        int cashNum;
        bool force;
        int wallet;
        int flyCount;
        int coinsAtStart;
        int firstCount;  // what the overlay bar shows on the first counting frame
        int end;
    };
    // Forced, the bar goes to the wallet's 300 and not to 500 + 40, and drops there on its first
    // counting frame. With no coins or no flyers the schedule stays the same.
    for (const Case& c : {Case{"forced below the display", 40, true, 300, 8, 8, 300, 300},
                          Case{"no coins", 0, false, 500, 8, 8, 500, 500},
                          Case{"no flyers", 40, false, 540, 0, 0, 501, 540}}) {
        SCOPED_TRACE(c.name);
        FlyCashUI::CurDisplayCash = 500;
        player().Cash = c.wallet;
        finished = 0;
        // Restarts the clock for `at`, so each case is timed from its own fly; the previous
        // overlay has closed by then.
        frames = 0;
        auto fly = UIHelp::FlyCash(c.cashNum, c.force, CashBarType::NoPlusButton, nullptr, c.flyCount);
        at(0.35);
        EXPECT_EQ(coins(), c.coinsAtStart);
        at(0.7);
        EXPECT_EQ(shownBar(), 500) << "the delay is over, the count not yet begun";
        // 0.7 s is frame 42 and 0.72 s rounds to frame 43, one frame into the count. That is 1/30
        // of half a second, and 40 / 30 = 1.33 takes 500 to the expected 501.
        at(0.72);
        EXPECT_EQ(shownBar(), c.firstCount);
        at(1.3);
        EXPECT_EQ(shownBar(), c.end);
        at(1.95);
        EXPECT_FALSE(fly.done());
        at(2.15);
        EXPECT_TRUE(fly.done());
        EXPECT_EQ(finished, 1);
    }
}

// The wallet stays at 500 here, yet the targets are 540 and 600: an unforced fly adds its amount
// to the displayed count. The second begins at 0.3 s, so its count runs from about 1.0 s to 1.5 s
// and the shared overlay closes near 2.3 s.
TEST_F(CoinFlyTest, ALaterFlyRestartsTheCountFromTheFirstTargetAndBothEndTogether) {
    auto first = UIHelp::FlyCash(40, false, CashBarType::NoPlusButton, nullptr, 8);
    at(0.3);
    FlyCashUI* shared = overlay();
    ASSERT_NE(shared, nullptr);
    shared->canClick = false;  // an opening's Init would set it again
    auto second = UIHelp::FlyCash(60, false, CashBarType::NoPlusButton, nullptr, 8);
    EXPECT_FALSE(shared->canClick) << "the open overlay was opened again";
    EXPECT_EQ(shared->sameTimeCount, 2);
    EXPECT_EQ(barUpdates, (std::vector<int>{540, 600}));
    // The first count is still running at this point: the second fly's delay does not hold it
    // back.
    at(0.9);
    EXPECT_GT(shownBar(), 500);
    EXPECT_LT(shownBar(), 540);
    at(1.05);
    // A tenth of the second count has passed, about 6 of its 60 coins, so the bar is near 546.
    // Starting again from 500 would leave it below 540.
    EXPECT_GE(shownBar(), 540) << "restarted from the first target";
    EXPECT_LT(shownBar(), 560);
    at(1.45);
    EXPECT_LT(shownBar(), 600);
    at(1.55);
    EXPECT_EQ(shownBar(), 600);
    at(2.25);
    EXPECT_FALSE(first.done());
    EXPECT_FALSE(second.done());
    at(2.45);
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(second.done());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(finished, 1) << "one close for both flies";
}

TEST_F(CoinFlyTest, ASpendDuringAFlyMovesTheScreensButNotTheOverlayCount) {
    player().addCash(40);
    auto fly = UIHelp::FlyCash(40, false, CashBarType::NoPlusButton, nullptr, 8);
    at(0.8);
    // The wallet holds 540 after the win, so the spend succeeds and leaves the 440 expected on the
    // screens.
    ASSERT_TRUE(player().delCash(100));
    EXPECT_EQ(FlyCashUI::CurDisplayCash, 440);
    EXPECT_EQ(barUpdates.back(), 440);
    at(1.3);
    EXPECT_EQ(shownBar(), 540) << "the overlay bar finishes its own count";
    at(2.15);
    EXPECT_TRUE(fly.done());
}

TEST_F(CoinFlyTest, TheSaleBadgeWaitsForTheStartAndGoesTheFrameAfterTheOfferEnds) {
    Quorrel::UseShippedShopTable();
    auto& other = Quorrel::DataMng::Instance().OtherData;
    other.OfferIAPName = "saleItem1";
    // 100 ms is about six frames, enough for the two steps before the loop to run with the offer
    // still open.
    other.OfferEndTimestamp = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() + 100;
    auto* screen = UIHelp::Open("ScreenA");
    ASSERT_NE(screen, nullptr);
    engine::Node* barNode = engine::Resources::current().instantiate("UI/Widgets/CashBar", screen->node());
    engine::Node* sale = barNode->find("SaleObj");
    engine::Node* add = barNode->find("AddObj");
    h->step();
    EXPECT_EQ(barNode->find("CashTxt")->get<engine::Text>()->text(), "500") << "a new bar shows the count";
    EXPECT_FALSE(sale->activeSelf()) << "no badge before the start has finished";
    Vastrel::AppStartState::IsStarted = true;
    h->step();
    EXPECT_TRUE(sale->activeSelf());
    EXPECT_FALSE(add->activeSelf());
    int frame = 0;
    // The time is tested before each step, so the loop ends right after the frame that passed the
    // end, and the badge must already be gone. The limit of 60 frames stops the loop if the clock
    // stands still.
    while (Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() < other.OfferEndTimestamp && frame++ < 60) {
        EXPECT_TRUE(sale->activeSelf());
        h->step();
    }
    EXPECT_FALSE(sale->activeSelf()) << "gone on the frame the end passed";
    EXPECT_TRUE(add->activeSelf());
}

}  // namespace
