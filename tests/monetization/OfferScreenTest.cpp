/*
 * Drives the offer screen and the offer widget in the home scene and compares what they show with
 * the state held by OfferLogic. The offer is opened through the rules, or its name and end time
 * are written straight into OtherData to reach states that are hard to wait for. Both displays
 * refresh about once a second, so a test first changes the state or the clock and then steps 61
 * frames before it reads the text again. Taps on the widget are checked through the tracking event
 * they send, which tells where the player came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IapShopTable.h"
#include "monetization/OfferLogic.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/monetization/StoreFixture.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace {

constexpr int64_t kHour = 3'600'000;
const std::string kOffer = "OfferUI/Panel/";

/// The home scene past the start sequence, a store simulation and a shop of the beginner
/// offer (coins and three tools) and one sale row.
class OfferScreenTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        // A static flag that outlives the fixture, so TearDown has to put it back to false for the
        // tests that run after this one.
        Quorrel::GameStart::IsStarted = true;
        loadTables();
        store = sdk::StoreSimulation::install();
        std::string text = storetest::ShopHeader;
        storetest::Row beginner{21, "beginner1", "consumable", 1, 1000, 2, 2, 2};
        beginner.price = "1.99";
        beginner.oldPrice = "4.99";
        text += beginner.line();
        storetest::Row sale{30, "saleItem1", "consumable", 2, 800};
        sale.cashLimit = -1;
        text += sale.line();
        // This table takes the place of the IapShop loaded above, so it has to be set after
        // loadTables. The store logic is started after that, with the simulation and the rows both
        // in place.
        auto table = std::make_unique<Quorrel::IapShopTable>("IapShop");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
        Quorrel::LogicMng::Instance().IAPLogic.Init(true);
        h->step(3);
    }
    void TearDown() override {
        Quorrel::GameStart::IsStarted = false;
        HomeTest::TearDown();
    }
    static Quorrel::OfferLogic& offer() { return Quorrel::LogicMng::Instance().OfferLogic; }
    engine::Button* buy() { return h->find(kOffer + "BuyThisBtn")->get<engine::Button>(); }
    // Moves the wall clock without running a frame. The screens notice the change once frames are
    // stepped.
    void later(int64_t ms) { h->platform().wallClockMs += ms; }
    // A path that leads to no node counts as not shown, so a misspelt path passes an EXPECT_FALSE
    // unnoticed.
    bool shown(const std::string& path) {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }

    std::shared_ptr<sdk::StoreSimulation> store;
};

TEST_F(OfferScreenTest, OfferScreenShowsTheRowAndCountsDownEachRealSecond) {
    // Level 20 makes the beginner offer due at once, so Show has an offer to start and to display
    // without any cool-down.
    player().Level = 20;
    offer().Show();
    ASSERT_TRUE(ready("OfferUI"));
    EXPECT_EQ(text(kOffer + "TimeBg/ShowTime"), "1d 0h") << "a full day left";
    EXPECT_EQ(text(kOffer + "RewardNum"), "1000");
    EXPECT_EQ(text(kOffer + "BuyThisBtn/Price"), "US$1.99");
    int items = 0;
    // Counts the active children, because the parent may also hold item nodes that are switched
    // off.
    for (size_t i = 0; i < h->find(kOffer + "ItemParent")->childCount(); ++i)
        items += h->find(kOffer + "ItemParent")->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(items, 3) << "take-out, hint, shuffle";
    h->screenshot(h->shot("OfferUI.png"));
    // The clock jumps five seconds and 61 frames then carry the screen past its one-second redraw.
    // With 24 hours less five seconds the text is about 23:59:55; the last digit is left open,
    // since the stepped frames take time too.
    later(5000);
    h->step(61);
    EXPECT_EQ(text(kOffer + "TimeBg/ShowTime").rfind("23:59:5", 0), 0u)
        << "redrawn within a second of real time";
}

// Screen and rules draw the line differently. At 0 ms left the rules already call the offer over,
// while the screen keeps its button enabled until the remaining time is negative.
TEST_F(OfferScreenTest, OfferScreenAtZeroShowsZeroStillBuyableAndBelowZeroDisablesTheButton) {
    player().Level = 20;
    offer().OpenOffer("beginner1");
    Quorrel::DataMng::Instance().OtherData.OfferEndTimestamp = h->platform().wallClockMs;
    // Opened directly and not through Show, which at level 20 would start a fresh 24-hour offer
    // now that none is running.
    Quorrel::UIHelp::Open("OfferUI");
    ASSERT_TRUE(ready("OfferUI"));
    EXPECT_EQ(text(kOffer + "TimeBg/ShowTime"), "00:00");
    EXPECT_TRUE(buy()->interactable);
    EXPECT_FALSE(offer().isInOffer());
    // One millisecond past the end is enough to disable the button at the next redraw. The text
    // does not go below zero.
    later(1);
    h->step(61);
    EXPECT_FALSE(buy()->interactable);
    EXPECT_EQ(text(kOffer + "TimeBg/ShowTime"), "00:00") << "the time text stays";
}

TEST_F(OfferScreenTest, OfferScreenOfflinePromptsAndClosesWhileTheOfferRunsOn) {
    offer().OpenOffer("beginner1");
    // The connection is cut after the offer has started, so what is refused is the screen alone.
    // Its closing leaves the offer's name and end time untouched, and the player can come back to
    // it.
    h->platform().reach = engine::Reachability::NotReachable;
    Quorrel::UIHelp::Open("OfferUI");
    h->step(30);
    EXPECT_FALSE(isOpen("OfferUI"));
    EXPECT_TRUE(isOpen("NoticeUI"));
    EXPECT_TRUE(offer().isInOffer());
}

TEST_F(OfferScreenTest, OfferScreenWithoutItsRowLogsAndClosesAtOnce) {
    auto& other = Quorrel::DataMng::Instance().OtherData;
    other.OfferIAPName = "vanished";
    other.OfferEndTimestamp = h->platform().wallClockMs + kHour;
    // Drops earlier messages so that the count of one below belongs to this opening of the screen.
    engine::Log::clearMemory();
    Quorrel::UIHelp::Open("OfferUI");
    h->step(30);
    EXPECT_FALSE(isOpen("OfferUI"));
    EXPECT_EQ(engine::Log::count("OfferUI: no active shop row \"vanished\"", engine::LogLevel::Warning), 1u);
}

// Without an offer the widget is scaled to zero and its content switched off, while its node stays
// in the scene. It can therefore notice a newly opened offer by itself: nothing here tells it to
// refresh, the frames alone bring it back to full scale.
TEST_F(OfferScreenTest, OfferWidgetTakesNoRoomWithoutAnOfferAndReportsTheHomeTap) {
    Quorrel::UIHelp::Open("MainUI");
    h->step(61);
    engine::Node* found = h->find("MainUI")->findDeep("offerWidget");
    ASSERT_NE(found, nullptr);
    // The path is copied so that the node is looked up afresh at each check.
    const std::string widget = found->path();
    EXPECT_EQ(h->find(widget)->localScale().x, 0.0f);
    EXPECT_FALSE(shown(widget + "/ShopItem"));
    offer().OpenOffer("beginner1");
    h->step(61);
    EXPECT_EQ(h->find(widget)->localScale().x, 1.0f);
    EXPECT_EQ(text(widget + "/ShopItem/ShowLastTime").rfind("23:59:5", 0), 0u);
    // Records the event's JSON under its type. The listener has to be in place before the tap,
    // since the event is sent while the screen opens.
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "OpenLimitedSaleUI",
        Vastrel::Track::TrackListener::keyed(
            this, "sale-spy", [this](Vastrel::Track::TrackEvent& e) { lastJson[e.Type()] = e.ToJson(); }));
    ASSERT_TRUE(h->tap(widget + "/ShopItem/ThisBtn"));
    h->step(2);
    EXPECT_TRUE(isOpen("OfferUI"));
    // The default of -1 makes a missing From field fail the check instead of passing for a real
    // source.
    EXPECT_EQ(lastJson["OpenLimitedSaleUI"].value("From", -1), 1) << "MainButton";
}

// The same widget reports a different source depending on the screen it stands on: 1 on the home
// screen, 2 in a level.
TEST_F(OfferScreenTest, OfferWidgetAwayFromHomeReportsTheGameButton) {
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "OpenLimitedSaleUI",
        Vastrel::Track::TrackListener::keyed(
            this, "sale-spy", [this](Vastrel::Track::TrackEvent& e) { lastJson[e.Type()] = e.ToJson(); }));
    offer().OpenOffer("beginner1");
    Quorrel::UIHelp::Open("GameUI");
    h->step(2);
    // This fixture's in-game screen is a stand-in: the game's widget is put on it.
    engine::Node* found = h->engine().resources().instantiate("UI/Widgets/OfferWidget", h->find("GameUI"));
    h->step(61);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->localScale().x, 1.0f);
    ASSERT_TRUE(h->tap(found->path() + "/ShopItem/ThisBtn"));
    h->step(2);
    EXPECT_TRUE(isOpen("OfferUI"));
    EXPECT_EQ(lastJson["OpenLimitedSaleUI"].value("From", -1), 2) << "GameButton";
}

}  // namespace
