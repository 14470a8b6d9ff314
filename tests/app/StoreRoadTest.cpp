/*
 * Plays purchases through the running app's store panel and checks what they leave behind: the
 * player's record, the success events on the bus, the log and the store's own state. The fixture
 * starts the app offline, waits for the store and then listens for purchases. A test buys by
 * tapping a button of the panel, and may restart the app between purchases or in the middle of
 * one; the listener goes back on the bus after each restart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"
#include "tests/app/AppFixture.h"

using engine::testing::Harness;
using Quorrel::GameStart;

namespace {

class StoreRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& player = Quorrel::DataMng::Instance().PlayerData;
        player.Level = 5;
        player.Save();
        // The log is what the receipt check reads: kept on in a release build too.
        Vastrel::AppConfig::debugMode = true;
        // Emptied before the start, so the log checks see this test's lines and none of an earlier
        // one's.
        engine::Log::clearMemory();
        h.start();
        // The store answers its initialisation on a later frame.
        h.runUntil([] { return Quorrel::IAPSDK::Instance().IsInitialized(); }, 1.0);
        spyOnPurchases();
    }
    // The restart empties the bus: the spy is put back after each.
    void spyOnPurchases() {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "IAPBuySucc",
            Vastrel::Track::TrackListener::keyed(this, "spy", [this](Vastrel::Track::TrackEvent& e) {
                // A purchase without a name is recorded as an empty string, so it still lengthens
                // the list and fails the comparison.
                if (auto* buy = Vastrel::Track::TrackEventCast<Quorrel::IAPBuySuccTrackEvent>(e, "spy"))
                    bought.push_back(buy->Name.value_or(""));
            }));
    }
    void restart() {
        // Read before the request, so the wait ends on this restart: with 1 start finished it
        // waits for 2. The ASSERT below leaves only this helper, not the calling test.
        const int finished = services.finished();
        GameStart::instance->restartApp();
        ASSERT_TRUE(h.runUntil([&] { return services.finished() == finished + 1; }, 10.0));
        spyOnPurchases();
    }
    /// Buys through the store's panel, tapping `button`; the purchase's answer.
    bool buyWith(const std::string& product, const std::string& button) {
        auto buy = Quorrel::LogicMng::Instance().IAPLogic.Buy(product);
        // The panel appears only as frames run. False covers a button that never shows, a failed
        // tap, an answer later than 2 s and a refused purchase alike.
        if (!h.runUntil([&] { return h.find("StorePanel/" + button) != nullptr; }, 2.0)) return false;
        if (const char* shots = std::getenv("QUORREL_SCREENSHOTS"))
            h.screenshot(std::string(shots) + "/StorePanel.png");
        if (!h.tap("StorePanel/" + button)) return false;
        return h.runUntil([&] { return buy.done(); }, 2.0) && buy.result();
    }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }

    // Built before the services and destroyed after them; the app itself starts only in SetUp,
    // when both exist.
    Harness h{apptest::offline()};
    apptest::StartServices services;
    std::vector<std::string> bought;
};

TEST_F(StoreRoad, NoAdsBoughtOnThePanelThenACoinPackPaysOnceAfterTwoRestarts) {
    ASSERT_TRUE(Quorrel::IAPSDK::Instance().IsInitialized());
    ASSERT_TRUE(buyWith("noAd", "BuyBtn"));
    EXPECT_TRUE(player().IsRemoveAd());
    EXPECT_EQ(bought, std::vector<std::string>{"noAd"});

    restart();
    restart();
    EXPECT_EQ(services.store->inits, 1) << "an initialised store is left alone at each start";
    const auto* pack = Quorrel::LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup("coin1");
    ASSERT_NE(pack, nullptr);
    // Read after the restarts, so the difference below is this purchase alone: a pack paid twice
    // would show as twice its CashNum.
    const int cash = player().Cash;
    ASSERT_TRUE(buyWith("coin1", "BuyBtn"));
    EXPECT_EQ(player().Cash, cash + pack->CashNum);
    // The list belongs to the fixture and outlives the restarts, so "noAd" is still in it; a
    // second "coin1" event would make three entries.
    EXPECT_EQ(bought, (std::vector<std::string>{"noAd", "coin1"}));

    for (const auto& entry : engine::Log::memory()) {
        EXPECT_EQ(entry.message.find("developerPayload"), std::string::npos) << entry.message;
        // The quotes are part of the search: it matches the JSON key, not the bare word in other
        // text.
        EXPECT_EQ(entry.message.find("\"Payload\""), std::string::npos) << entry.message;
    }
}

TEST_F(StoreRoad, ARestartWithThePanelOpenReportsThePurchaseCancelled) {
    auto buy = Quorrel::LogicMng::Instance().IAPLogic.Buy("coin2");
    ASSERT_TRUE(h.runUntil([&] { return h.find("StorePanel") != nullptr; }, 2.0));
    const int cash = player().Cash;
    restart();
    ASSERT_TRUE(h.runUntil([&] { return buy.done(); }, 2.0)) << "no wait hangs";
    EXPECT_FALSE(buy.result());
    EXPECT_EQ(h.find("StorePanel"), nullptr);
    // Counted before the second purchase below, so its cancellation cannot add to the number.
    EXPECT_EQ(engine::Log::count("PurchaseFailureReason: UserCancelled", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(services.store->purchasePending());
    EXPECT_EQ(player().Cash, cash);
    // The interrupted purchase must not block a new one: the panel opens again, and its cancel
    // button ends this purchase with false.
    ASSERT_TRUE(buyWith("coin2", "CancelBtn") == false);
    EXPECT_TRUE(bought.empty());
}

}  // namespace
