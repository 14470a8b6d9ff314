/*
 * Checks which shop rows are offered, and in what order, as offers, removed ads, list type and
 * prices paid vary. Tests load a small table with setShop, set the offer, the player and the list
 * type on process-wide managers, then compare the names of the returned entries with an expected
 * list. That state is shared, so it must be in place before GetShopList is called, and the cases
 * that loop set every input again on each pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/RemoteConfigClient.h"
#include "monetization/GameLogic.h"
#include "monetization/ShopLogic.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

// Fetching does nothing here; set() passes its values straight to complete() marked as Remote, so
// a test decides exactly what the service has answered.
class FixedRemoteConfig : public sdk::RemoteConfig {
  public:
    void setCustomUserId(std::string) override {}
    void fetchConfigs(nlohmann::json, nlohmann::json) override {}
    void set(nlohmann::json values) { complete({sdk::ConfigOrigin::Remote, std::move(values), ""}); }
};

// Derives the kind and the no-ads flag from the type: 3 and -2 become nonconsumable, and only 3
// sets noAd. For example, type 0 gives a consumable with noAd 0.
Row row(int id, std::string name, int type, int cash, std::string price, std::string oldPrice = "",
        int group = 3) {
    Row r{id, std::move(name), type == 3 || type == -2 ? "nonconsumable" : "consumable"};
    r.type = type;
    r.cash = cash;
    r.price = std::move(price);
    r.oldPrice = std::move(oldPrice);
    r.noAd = type == 3 ? 1 : 0;
    r.group = group;
    return r;
}

/// A shop like the shipped one: three item packs, the six coin packs of the price window's
/// worked example, the no-ads row, two offers and a restore row.
std::vector<Row> shopRows() {
    return {
        row(1, "restore", -2, 0, "0"),
        row(2, "item1", 5, 500, "2.99"),
        row(3, "item2", 5, 1200, "6.99"),
        row(4, "item3", 5, 3000, "14.99"),
        row(10, "coin1", 0, 400, "1.99"),
        row(11, "coin2", 0, 1100, "4.99"),
        row(12, "coin3", 0, 2400, "9.99"),
        row(13, "coin4", 0, 5200, "19.99"),
        row(14, "coin5", 0, 14000, "49.99"),
        row(15, "coin6", 0, 30000, "99.99"),
        row(20, "noAd", 3, 0, "2.99", "", 0),
        row(21, "beginner1", 1, 1000, "1.99", "4.99"),
        row(30, "saleItem1", 2, 1000, "1.99", "3.33"),
    };
}

class ShopListTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        setShop(shopRows());
    }
    void TearDown() override {
        // The flag is static and would otherwise leak from the remote-config test into later ones.
        Quorrel::RemoteConfigClient::IsFetchValueOK = false;
        StoreTest::TearDown();
    }
    static Quorrel::ShopLogic& shop() { return Quorrel::LogicMng::Instance().ShopLogic; }
    // An empty name stands for no offer, even though the end time is still set an hour ahead
    // (3'600'000 ms).
    static void runOffer(const std::string& name) {
        auto& other = Quorrel::DataMng::Instance().OtherData;
        other.OfferIAPName = name;
        other.OfferEndTimestamp = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() + 3'600'000;
    }
    static std::vector<std::string> names(const std::vector<Quorrel::ShowShopList>& list) {
        std::vector<std::string> out;
        // The type is tested before Data because "more" is recognised by type -1 alone. An entry
        // of another type with no row prints as "restore:" plus its type, so it can't be mistaken
        // for a restore row, which prints its own name.
        for (const auto& e : list)
            out.push_back(e.Type == -1 ? "more"
                          : e.Data     ? e.Data->Name
                                       : "restore:" + std::to_string(e.Type));
        return out;
    }
};

TEST_F(ShopListTest, ThePriceWindowCentresOnTheDearestPaidPriceAndStaysInsideTheTable) {
    struct Case {
        int type, count;
        float highest;
        std::vector<std::string> expected;
    };
    // With 9.99 paid the centre is coin3: a count of 3 takes one pack on either side, and a count
    // of 4 puts the extra one on the dearer side. With 99.99 the centre is the last pack, so the
    // window slides back to coin4. A paid 5.0 equals no price and lands on coin2 at 4.99. Type 5
    // has three rows, so asking for 4 returns 3.
    for (const Case& c : {
             Case{0, 3, 0, {"coin1", "coin2", "coin3"}},
             Case{0, 3, 9.99f, {"coin2", "coin3", "coin4"}},
             Case{0, 3, 99.99f, {"coin4", "coin5", "coin6"}},
             Case{0, 4, 9.99f, {"coin2", "coin3", "coin4", "coin5"}},
             Case{0, 2, 9.99f, {"coin3", "coin4"}},
             Case{0, 1, 5.0f, {"coin2"}},
             Case{5, 4, 0, {"item1", "item2", "item3"}},
             Case{6, 2, 0, {}},
         }) {
        EXPECT_EQ(names(shop().GetShopByType(c.type, c.count, c.highest)), c.expected)
            << "type " << c.type << " count " << c.count << " paid " << c.highest;
    }
}

TEST_F(ShopListTest, TheWindowSortsByPriceKeepingTableOrderForEqualPrices) {
    // Rows b and c both cost 4.99 and must keep their table order, while a and d have to move
    // ahead of them; an unstable sort could swap b and c.
    setShop({row(1, "b", 0, 0, "4.99"), row(2, "a", 0, 0, "1.99"), row(3, "c", 0, 0, "4.99"),
             row(4, "d", 0, 0, "0.99")});
    EXPECT_EQ(names(shop().GetShopByType(0, 4, 0)), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(ShopListTest, TheListsFollowTheOfferTheRemovedAdsAndTheListType) {
    struct Case {
        int listType;
        std::string offer;
        bool removed;
        std::vector<std::string> expected;
    };
    // The short list keeps seven entries in all three cases: a running offer takes the place of
    // item2, and removed ads let coin4 fill the no-ads slot. The full list drops nothing for an
    // offer, puts it first, and leaves out only the no-ads row once ads are removed.
    for (const Case& c : {
             Case{0, "", false, {"item1", "item2", "coin1", "coin2", "coin3", "noAd", "more"}},
             Case{0, "saleItem1", false, {"saleItem1", "item1", "coin1", "coin2", "coin3", "noAd", "more"}},
             Case{0, "", true, {"item1", "item2", "coin1", "coin2", "coin3", "coin4", "more"}},
             Case{1,
                  "",
                  false,
                  {"item1", "item2", "item3", "coin1", "coin2", "coin3", "coin4", "coin5", "coin6", "noAd",
                   "restore"}},
             Case{1,
                  "beginner1",
                  true,
                  {"beginner1", "item1", "item2", "item3", "coin1", "coin2", "coin3", "coin4", "coin5",
                   "coin6", "restore"}},
         }) {
        shop().NowShowListType = c.listType;
        player().SetIsRemoveAd(c.removed);
        runOffer(c.offer);
        EXPECT_EQ(names(shop().GetShopList()), c.expected)
            << "list " << c.listType << " offer '" << c.offer << "' removed " << c.removed;
    }
}

TEST_F(ShopListTest, AnEndedOfferLeavesTheListAndTheRestoreEntryNeedsNoRow) {
    runOffer("saleItem1");
    // Overrides the hour runOffer has just granted, so the offer's name is still set and only the
    // time has run out.
    Quorrel::DataMng::Instance().OtherData.OfferEndTimestamp =
        Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() - 1;
    EXPECT_FALSE(Quorrel::LogicMng::Instance().OfferLogic.isInOffer());
    EXPECT_EQ(shop().GetShopList().front().Data->Name, "item1");

    auto rows = shopRows();
    // The first row is the restore row, so erasing it leaves the table without any row of type -2.
    rows.erase(rows.begin());
    setShop(rows);
    shop().NowShowListType = 1;
    const auto full = shop().GetShopList();
    EXPECT_EQ(full.back().Type, -2);
    EXPECT_EQ(full.back().Data, nullptr);
}

TEST_F(ShopListTest, ARemoteNoAdsNameWithoutARowIsLeftOutWithAWarning) {
    auto service = std::make_shared<FixedRemoteConfig>();
    sdk::RemoteConfig::setCurrent(service);
    // The table's no-ads row is called "noAd", so this remote name matches no row.
    service->set({{"NoAdName", "noAdsGone"}});
    Quorrel::RemoteConfigClient::IsFetchValueOK = true;
    for (int listType : {0, 1}) {
        // Cleared on each pass so that the warning must come from the list just built.
        engine::Log::clearMemory();
        shop().NowShowListType = listType;
        const auto list = shop().GetShopList();
        for (const auto& e : list)
            EXPECT_TRUE(e.Type == -1 || e.Type == -2 || e.Data) << "an entry without a row";
        // One entry fewer than the usual 11 and 7; the short list doesn't fill the gap with coin4,
        // since ads are not removed.
        EXPECT_EQ(list.size(), listType ? 10u : 6u);
        bool warned = false;
        for (const auto& line : engine::Log::memory())
            warned |= line.message.find("noAdsGone") != std::string::npos;
        EXPECT_TRUE(warned);
    }
}

TEST_F(ShopListTest, TheOldPriceIsTheMatchingRowsPriceOrNothing) {
    const auto* beginner = logic().getIapShopElementByProductIdGroup("beginner1");
    const auto* sale = logic().getIapShopElementByProductIdGroup("saleItem1");
    ASSERT_TRUE(beginner && sale);
    // The old price 4.99 of beginner1 equals the price of coin2, whose shown price is "$4.99". The
    // 3.33 of saleItem1 equals no row's price, so the result is empty.
    EXPECT_EQ(Quorrel::GameLogic::GetOldPrice(*beginner), "$4.99") << "no store price: the shown price";
    EXPECT_EQ(Quorrel::GameLogic::GetOldPrice(*sale), "");
}

}  // namespace
