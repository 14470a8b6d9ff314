/*
 * Raises shop, purchase, ad, daily reward and save-sync events and checks what the tracker sends
 * for them. SetUp fills a shop with two products and then calls Init on the tracker. The small
 * helpers trigger the events, and sentOf looks up a recorded entry by name and occurrence. The
 * funnel tests depend on order: an opening, then a click, then a purchase of the clicked product
 * must follow each other for the purchase to carry the opening's track id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/TAEventTracker.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;

class TAEventsFunnel : public analyticstest::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        setShop(shopRow(1, "coins199", "consumable", "1.99") + shopRow(2, "coins499", "consumable", "4.99"));
        tracker.Init();
    }
    static void openShop() {
        Quorrel::OpenShopUITrackEvent e;
        e.From = Quorrel::OpenShopUIFrom::MainButton;
        e.Trigger();
    }
    static void click(const char* name) {
        Quorrel::ClickShopItemTrackEvent e;
        e.Name = name;
        e.Trigger();
    }
    // Callers pass the lifetime total with this purchase included: the first buy at 1.99 passes
    // 1.99, the second passes 3.98.
    static void buy(const char* name, float price, float lifetimeSpend) {
        // The statistics add the price before the trackers hear the purchase.
        Quorrel::DataMng::Instance().StatData.Dollar = lifetimeSpend;
        Quorrel::IAPBuySuccTrackEvent e;
        e.Name = name;
        e.TransactionId = "t-" + std::string(name);
        e.Price = price;
        e.Trigger();
    }
    // Occurrences count from zero. The counter drops only on a matching name, because && skips its
    // right side otherwise, so nth = 1 passes over the first match and returns the second. An
    // event that was not sent gives a null Json.
    static Json sentOf(const std::string& name, int nth = 0) {
        for (const auto& [event, props] : tracked())
            if (event == name && nth-- == 0) return props;
        return nullptr;
    }

    Quorrel::TAEventTracker tracker;
};

TEST_F(TAEventsFunnel, OpenClickAndBuyOfOneProductShareTheTrackId) {
    openShop();
    click("coins199");
    buy("coins199", 1.99f, 1.99f);
    const Json open = sentOf("payment_open"), clicked = sentOf("payment_click"),
               succ = sentOf("payment_succ");
    // The checks below index into the entry, so the test stops here when no purchase was recorded.
    ASSERT_TRUE(succ.is_object());
    // The opening's id is the reference for the click and the purchase; its value is not fixed,
    // only its seven-digit range.
    const int id = open["payment_track_id"];
    EXPECT_GE(id, 1000000);
    EXPECT_LE(id, 9999999);
    for (const Json& p : {open, clicked, succ}) {
        EXPECT_EQ(p["payment_track_id"], id);
        EXPECT_EQ(p["ui"], "ShopUI");
        EXPECT_EQ(p["from"], "MainButton");
    }
    EXPECT_EQ(keys(succ), (std::vector<std::string>{"payment_track_id", "ui", "level_kind", "level_id",
                                                    "playing_level_id", "from", "product_name",
                                                    "transaction_id", "price", "is_first_pay", "kind"}));
    EXPECT_EQ(succ["is_first_pay"], true);
    EXPECT_EQ(succ["kind"], "consumable");

    // No new opening or click comes before this purchase, so its track id can only come from the
    // earlier ones.
    buy("coins199", 1.99f, 3.98f);
    EXPECT_EQ(sentOf("payment_succ", 1)["is_first_pay"], false) << "only the first paid purchase";
    EXPECT_EQ(sentOf("payment_succ", 1)["payment_track_id"], id) << "the click stays remembered";
}

TEST_F(TAEventsFunnel, PurchaseOfAnotherProductOrWithoutAClick) {
    // Spend and price are equal here too, as in a first purchase, yet a price of 0 must not count
    // as one.
    buy("coins499", 0.0f, 0.0f);
    Json succ = sentOf("payment_succ");
    EXPECT_EQ(succ["is_first_pay"], false) << "price 0";
    EXPECT_TRUE(succ.contains("level_kind")) << "no click: the level context of the moment";

    openShop();
    click("coins199");
    buy("coins499", 4.99f, 4.99f);
    // Index 1, since the free coins499 purchase above was occurrence 0.
    succ = sentOf("payment_succ", 1);
    EXPECT_FALSE(succ.contains("payment_track_id"));
    EXPECT_FALSE(succ.contains("level_kind")) << "a click of another product adds nothing";
}

TEST_F(TAEventsFunnel, AdsDailyRewardAndSyncEvents) {
    Quorrel::InterstitialAdTrackEvent notShown;
    notShown.NotShowReason = Quorrel::InterstitialNotShowReason::NoFill;
    notShown.Trigger();
    Quorrel::DailyRewardRVClickTrackEvent early;
    early.Trigger();
    Quorrel::InterstitialAdTrackEvent shown;
    shown.IsShow = true;
    shown.From = Quorrel::InterstitialAdFrom::LevelQuit;
    shown.Trigger();
    Quorrel::SyncSaveTrackEvent sync;
    sync.IsSucc = true;
    sync.SyncAccountType = Quorrel::SocialType::Apple;
    sync.Trigger();

    const auto sent = tracked();
    // Four events give three entries: the interstitial that was not shown leaves none, so the
    // reward click comes first.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "daily_reward_rv_click");
    EXPECT_EQ(sent[0].second, Json::object()) << "no opening remembered";
    EXPECT_EQ(sent[1].first, "ad_interstitial");
    EXPECT_EQ(sent[1].second["ad_interstitial_from"], "LevelQuit");
    // Compares the whole object, so an additional entry would fail as well.
    EXPECT_EQ(sent[2].second, Json({{"is_succ", true}, {"sync_account_type", "Apple"}}));
}

}  // namespace
