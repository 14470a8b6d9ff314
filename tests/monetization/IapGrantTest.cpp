/*
 * Checks what a delivered purchase gives the player and when it raises a purchase event. The
 * fixture fills the shop with rows of different types and starts the store; a test then calls
 * startAt to put the player in a known state, delivers products through the simulated store and
 * steps frames before it reads the player and the collected events. The last test runs the same
 * deliveries inside and after an Apple restore, where only the later one counts as a sale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/clock/DateTimeUtil.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

class IapGrant : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        setShop(
            {{.id = 1, .name = "coinNoAd", .kind = "consumable", .cash = 100, .price = "1.99", .noAd = 1},
             {.id = 2, .name = "noAd", .kind = "nonconsumable", .type = 3, .price = "2.99"},
             {.id = 3,
              .name = "piggyBank",
              .kind = "consumable",
              .type = 6,
              .cash = 9999,
              .hint = 5,
              .price = "2.99"},
             {.id = 4,
              .name = "tools",
              .kind = "consumable",
              .type = 5,
              .hint = 2,
              .shuffle = 4,
              .grid = 3,
              .unlimited = 30,
              .price = "4.99"},
             {.id = 5, .name = "vip", .kind = "subscription", .type = 4, .price = "5.99", .oldPrice = "1.99"},
             {.id = 6,
              .name = "vipIntro",
              .kind = "subscription",
              .type = 4,
              .price = "5.99",
              .oldPrice = "1.99"}});
        // The two subscriptions share their prices and differ only in the period they report, so
        // the event price shows which rule applied: 0 for the free trial, OldPrice 1.99 for the
        // introductory period, and Price 5.99 for neither.
        store->control.subscriptions["vip"].freeTrial = sdk::Result::True;
        store->control.subscriptions["vipIntro"].introductory = sdk::Result::True;
        initStore();
        ASSERT_TRUE(adapter().IsInitialized());
    }
    // Resets the player fields that the grant checks read, so no case sees what an earlier one
    // left. The level matters because ad removal at level 1 raises no event. The events are
    // cleared last, which also drops anything raised during the reset.
    void startAt(int level, int bankCash = 0) {
        auto& p = player();
        p.Level = level;
        p.Cash = 0;
        p.BankCash = bankCash;
        p.ItemNums = {0, 0, 0};
        p.UnlimitedLifeTime = Vastrel::DateTime::MinValue();
        p.SetIsRemoveAd(false);
        p.SetIsBought(false);
        p.Save();
        events.clear();
    }
};

TEST_F(IapGrant, GrantsTheRowsContentsAndRaisesTheEventByTheRules) {
    struct Case {
        const char* product;
        int level, bank;
        int cash, hints, grids, shuffles;
        bool removeAd, unlimited;
        // Expected number of events. With 0 the loop goes on to the next case before it reads
        // price, so the price of a silent row is only a filler.
        int events;
        float price;
    };
    const Case cases[] = {
        {"coinNoAd", 5, 0, 100, 0, 0, 0, true, false, 1, 1.99f},
        {"coinNoAd", 1, 0, 100, 0, 0, 0, true, false, 0, 0},  // ad removal at level 1: silent
        {"noAd", 5, 0, 0, 0, 0, 0, true, false, 1, 2.99f},    // type 3 with NoAd 0 removes ads too
        {"noAd", 1, 0, 0, 0, 0, 0, true, false, 0, 0},        // a fresh install's replay: silent
        {"noAd", 2, 0, 0, 0, 0, 0, true, false, 1, 2.99f},
        {"piggyBank", 5, 300, 300, 0, 0, 0, false, false, 1, 2.99f},  // the bank only
        {"tools", 5, 0, 0, 2, 3, 4, false, true, 1, 4.99f},
        {"vip", 5, 0, 0, 0, 0, 0, false, false, 1, 0},           // free trial
        {"vipIntro", 5, 0, 0, 0, 0, 0, false, false, 1, 1.99f},  // introductory period: OldPrice
        {"unknown", 5, 0, 0, 0, 0, 0, false, false, 0, 0},       // no row: IsBought only
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.product) + " at level " + std::to_string(c.level);
        startAt(c.level, c.bank);
        store->deliver(c.product);
        h->step(2);
        auto& p = player();
        EXPECT_TRUE(p.IsBought()) << label;
        EXPECT_EQ(p.Cash, c.cash) << label;
        EXPECT_EQ(p.getItemNum(Quorrel::ItemType::Hint), c.hints) << label;
        EXPECT_EQ(p.getItemNum(Quorrel::ItemType::Grid), c.grids) << label;
        EXPECT_EQ(p.getItemNum(Quorrel::ItemType::Shuffle), c.shuffles) << label;
        EXPECT_EQ(p.IsRemoveAd(), c.removeAd) << label;
        // startAt puts the time at MinValue, so a value later than now can only come from this
        // grant.
        EXPECT_EQ(p.UnlimitedLifeTime > Vastrel::DateTimeUtil::Now(), c.unlimited) << label;
        // The row says 9999 cash and 5 hints, but the grant pays out the bank instead: BankCash
        // 300 becomes Cash 300 with no hints, and the bank is emptied so that it can't be paid
        // twice.
        if (std::string(c.product) == "piggyBank") {
            EXPECT_EQ(p.BankCash, 0);
        }
        // This has to be an ASSERT, since events[0] is read below and must exist.
        ASSERT_EQ(static_cast<int>(events.size()), c.events) << label;
        if (c.events == 0) continue;
        const auto& e = events[0];
        EXPECT_EQ(e.Name, c.product) << label;
        EXPECT_FLOAT_EQ(e.Price, c.price) << label;
        EXPECT_EQ(e.GridNum, 0) << label;
        // A missing transaction id is turned into an empty one, so both fail the same check.
        EXPECT_FALSE(e.TransactionId.value_or("").empty()) << label;
    }
    // The delivery of "unknown" came after vipIntro and left the name alone.
    EXPECT_EQ(logic().subscriptionName, "vipIntro");
    // Every step was saved: a fresh load sees the last grant.
    Quorrel::DataMng::ResetForTest();
    EXPECT_TRUE(player().IsBought());
}

TEST_F(IapGrant, EventCarriesTheRowsCoinsAndHints) {
    startAt(5);
    // Both products are delivered before a frame passes; each must still give its own event, in
    // the order of delivery.
    store->deliver("tools");
    store->deliver("coinNoAd");
    h->step(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].HintNum, 2);
    EXPECT_EQ(events[1].RewardCash, 100);
}

TEST_F(IapGrant, PurchasesDeliveredDuringAnAppleRestoreAreGrantedSilently) {
    useStore(Vastrel::IapProvider::Apple);
    // SetUp has already started the adapter for another store, so it is reset before initStore
    // runs again. The product is owned before that start, so the restore has something to bring
    // back.
    adapter().ResetForTest();
    store->own("noAd");
    logic().isAddOnBuySucc = false;
    initStore();
    // Called after initStore, so that ad removal seen below must come from the restore. At level 5
    // a normal delivery of "noAd" raises an event, which means the silence is due to the restore
    // and not to the level rule.
    startAt(5);
    auto restore = logic().Restore();
    ASSERT_TRUE(finish(restore));
    EXPECT_TRUE(restore.result());
    EXPECT_TRUE(player().IsRemoveAd());
    EXPECT_TRUE(events.empty());
    // If the click time stayed set, the sale delivered next would be silent as well.
    EXPECT_EQ(logic().restoreClickTime, Vastrel::DateTime::MinValue())
        << "the window closes with the restore";
    // After the restore, a delivery is a sale again.
    store->deliver("coinNoAd");
    h->step(2);
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
