/*
 * Checks the shop table from its text to the products registered with a store. The first test
 * parses raw rows, the next ones fill the table through setShop and look at group filtering and at
 * registration per store, and the last loads the authored table and checks the rows and prices
 * that features rely on. Lookups go through logic(), which only sees rows of group 0 and of the
 * active group.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

// Keeps the order and any repeats of the rows, so comparisons against it check table order as well
// as content.
std::vector<std::string> names(const std::vector<Quorrel::IapShopElement*>& rows) {
    std::vector<std::string> out;
    for (const auto* r : rows) out.push_back(r->Name);
    return out;
}

TEST_F(StoreTest, IapShopTableReadsCellsByPositionAndKeepsARepeatedIdInItsFirstPlace) {
    std::string text = ShopHeader;
    text += "1\tcoins\tconsumable\t0\t\t2\t3\t4\t5\t6\t$1.99\t\tHOT\t1\tpic\t4.5\t500\tT\tD\tap\tgp\tam\t0\n";
    text += "2\tsale\tconsumable\t2\t100\t0\t0\t0\t0\t0\t$2.99\t2.99\t\t0\t\t\t-1\t\t\t\t\t\t2\n";
    text += "1\tcoinsAgain\tconsumable\t0\t50\t0\t0\t0\t0\t0\t$0.99\t0.99\t\t0\t\t\t0\t\t\t\t\t\t3\n";
    auto table = std::make_unique<Quorrel::IapShopTable>("IapShop");
    table->CreatePlainTable(text);
    // The raw pointer is taken before the move, because the table is handed over to GameTable and
    // the unique_ptr is empty afterwards.
    auto* shop = table.get();
    Quorrel::GameTable::SetTableForTest(std::move(table));

    // The ids come as 1, 2, 1. The third row replaces the values of the first but takes over its
    // place, so "coinsAgain" stands before "sale", with 50 coins and a price of 0.99.
    ASSERT_EQ(names(shop->GetAllElement()), (std::vector<std::string>{"coinsAgain", "sale"}));
    EXPECT_EQ(&shop->GetAllElement(), &shop->GetAllElement()) << "the kept list";
    const auto* first = shop->GetElement(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CashNum, 50);
    EXPECT_FLOAT_EQ(first->Price, 0.99f);

    // The first row as it was read before its key came again: an own table of one row.
    auto single = std::make_unique<Quorrel::IapShopTable>("IapShop");
    single->CreatePlainTable(
        std::string(ShopHeader) +
        "1\tcoins\tconsumable\t0\t\t2\t3\t4\t5\t6\t$1.99\t\tHOT\t1\tpic\t4.5\t500\tT\tD\tap\tgp\tam\t0\n");
    const auto* row = single->GetElement(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CashNum, 0) << "an empty int cell reads 0";
    EXPECT_FLOAT_EQ(row->Price, 0) << "an empty decimal cell reads 0";
    // The five cells hold different numbers, so two swapped columns would show up here.
    EXPECT_EQ(std::vector<int>({row->HintNum, row->ShuffleNum, row->GridNum, row->UnlimitedLife, row->More}),
              std::vector<int>({2, 3, 4, 5, 6}));
    EXPECT_EQ(row->ShowPrice, "$1.99");
    EXPECT_EQ(row->Tag, "HOT");
    EXPECT_EQ(row->NoAd, 1);
    EXPECT_EQ(row->Pic, "pic");
    EXPECT_FLOAT_EQ(row->OldPrice, 4.5f);
    EXPECT_EQ(row->OfferCashLimit, 500);
    // Joining the ids checks the three store columns at once, including that none is mixed up with
    // another.
    EXPECT_EQ(row->ProductIdAppleStore + row->ProductIdGooglePlay + row->ProductIdAmazon, "apgpam");

    // An unknown id is not an error for the caller: it gets nullptr, and one warning with the key
    // goes to the log.
    EXPECT_EQ(shop->GetElement(99), nullptr);
    EXPECT_EQ(engine::Log::count("IapShop表格中找不到主key为 99 的Element", engine::LogLevel::Warning), 1u);
}

TEST_F(StoreTest, IapShopActiveRowsAreGroupZeroAndTheActiveGroupInTableOrder) {
    // Group 3 is the active one in this fixture. The name "active" appears in group 3 with 10
    // coins and in group 2 with 99, so the cash tells which row a lookup found.
    setShop({{.id = 1, .name = "every", .kind = "consumable", .cash = 10, .group = 0},
             {.id = 2, .name = "other", .kind = "consumable", .cash = 10, .group = 2},
             {.id = 3, .name = "active", .kind = "consumable", .cash = 10, .group = 3},
             {.id = 4, .name = "active", .kind = "consumable", .cash = 99, .group = 2}});
    EXPECT_EQ(names(logic().getAllIapShopElementByGroup()), (std::vector<std::string>{"every", "active"}));
    // The row exists in the table, but a lookup by name treats a row of an inactive group as
    // absent.
    EXPECT_EQ(logic().getIapShopElementByProductIdGroup("other"), nullptr);
    ASSERT_NE(logic().getIapShopElementByProductIdGroup("active"), nullptr);
    EXPECT_EQ(logic().getIapShopElementByProductIdGroup("active")->CashNum, 10);
    EXPECT_EQ(logic().getIapShopElementByProductIdGroup("Active"), nullptr) << "names are exact";
}

TEST_F(StoreTest, IapShopRegistrationSkipsRestoreRowsAndOnAmazonRowsWithoutAnAmazonId) {
    // Type -2 marks the restore row, which is no product and is left out for every store. "gpOnly"
    // has an empty Amazon id, so it is missing on Amazon alone.
    setShop({{.id = 1, .name = "restore", .kind = "nonconsumable", .type = -2},
             {.id = 2, .name = "coins", .kind = "consumable"},
             {.id = 3, .name = "noAd", .kind = "nonconsumable", .type = 3},
             {.id = 4, .name = "vip", .kind = "subscription", .type = 4},
             {.id = 5, .name = "gpOnly", .kind = "consumable", .amazonId = ""}});
    struct Case {
        Vastrel::IapProvider store;
        std::vector<std::string> registered;
        std::string coinsStoreId;
    };
    const Case cases[] = {
        {Vastrel::IapProvider::GP, {"coins", "noAd", "vip", "gpOnly"}, "gp.coins"},
        {Vastrel::IapProvider::Amazon, {"coins", "noAd", "vip"}, "amz.coins"},
        {Vastrel::IapProvider::Apple, {"coins", "noAd", "vip", "gpOnly"}, "apple.coins"},
    };
    for (const auto& c : cases) {
        const std::string label = Vastrel::Util::IapProviderName(c.store);
        useStore(c.store);
        // The adapter keeps its state between cases, so it is reset before Init to make it
        // register again for the store just chosen.
        adapter().ResetForTest();
        logic().Init(true);
        h->step(2);
        // Guards the call to back() below, which must not run on an empty list.
        ASSERT_FALSE(store->registrations.empty()) << label;
        const auto& definitions = store->registrations.back();
        std::vector<std::string> ids;
        for (const auto& d : definitions) ids.push_back(d.id);
        EXPECT_EQ(ids, c.registered) << label;
        // With the restore row skipped, the first three definitions are coins, noAd and vip for
        // all three stores, so fixed indexes work. Only the store id changes, as in "gp.coins" and
        // "amz.coins".
        EXPECT_EQ(definitions[0].storeSpecificId, c.coinsStoreId) << label;
        EXPECT_EQ(definitions[0].type, sdk::ProductType::Consumable);
        EXPECT_EQ(definitions[1].type, sdk::ProductType::NonConsumable);
        EXPECT_EQ(definitions[2].type, sdk::ProductType::Subscription);
    }
}

TEST_F(StoreTest, IapShopAuthoredTableHasTheRowsTheFeaturesName) {
    auto load = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h->runUntil([&] { return load.done(); }, 5.0));
    load.result();
    const auto rows = logic().getAllIapShopElementByGroup();
    const auto find = [&](const std::string& name) {
        return logic().getIapShopElementByProductIdGroup(name);
    };
    for (const char* name :
         {"noAd", "piggyBank", "beginner1", "saleItem1", "saleItem2", "saleItem3", "saleItem4"})
        EXPECT_NE(find(name), nullptr) << name;
    // The loop above only records a missing row and goes on; this check stops the test before the
    // pointer is used.
    ASSERT_NE(find("noAd"), nullptr);
    EXPECT_EQ(find("noAd")->Type, 3);
    EXPECT_EQ(find("noAd")->CashNum, 0);
    EXPECT_EQ(find("piggyBank")->Type, 6);
    std::vector<float> coinPrices;
    for (const auto* r : rows) {
        EXPECT_FALSE(r->ShowPrice.empty()) << r->Name;
        // Rows of other groups must have been filtered out before this point.
        EXPECT_TRUE(r->ItemPriceGroup == 0 || r->ItemPriceGroup == 3) << r->Name;
        if (r->Type == 0) coinPrices.push_back(r->Price);
        if (r->Type == 2) {
            // The old price of a sale row has to equal the price of some coin pack exactly, so a
            // change to a pack's price needs the same change in the sale rows that refer to it.
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const auto* o) { return o->Type == 0 && o->Price == r->OldPrice; }))
                << r->Name << " strikes through a coin pack's price";
        }
    }
    // Order counts here too: the coin packs must stand in the table from the cheapest to the
    // dearest.
    EXPECT_EQ(coinPrices, (std::vector<float>{1.99f, 4.99f, 9.99f, 19.99f, 49.99f, 99.99f}));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto* r) { return r->Type == -2; }), 1);
    EXPECT_EQ(
        std::count_if(rows.begin(), rows.end(), [](const auto* r) { return r->ProductIdAmazon.empty(); }), 2)
        << "the restore row and one product without an Amazon id";
}

}  // namespace
