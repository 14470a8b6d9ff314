/*
 * Drives the purchase adapter, and the game logic above it, against a simulated store. A test
 * usually registers the shop with initStore, starts a task such as Buy or Restore, steps frames,
 * answers by tapping a button on the store panel, and then reads the task's result. Log lines, the
 * player's cash and the simulation's own counters show what happened on the way. The adapter is a
 * singleton, so tests that need a second start call ResetForTest before initialising again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "sdk/store/SubscriptionManager.h"
#include "sdk/system/SystemPanelHost.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

class StoreAdapter : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // One product of each kind. The noAd row gets no entry in the price setting, which lets
        // the price test cover a known product without a price.
        setShop({{.id = 1, .name = "coins", .kind = "consumable", .cash = 100},
                 {.id = 2, .name = "noAd", .kind = "nonconsumable", .type = 3},
                 {.id = 3, .name = "vip", .kind = "subscription", .type = 4}});
        engine::Settings::set(sdk::StoreSimulation::PricesSetting, R"({"coins": "1,99 €", "vip": "5,99 €"})");
    }
    static bool panelOpen() { return engine::SceneManager::current().find("StorePanel") != nullptr; }
    int handled = 0;
    // Call this once per test; a second listener would count each delivery twice.
    void countHandled() {
        adapter().OnBuySucc.add([this](const sdk::PurchaseEventArgs&) { ++handled; });
    }
};

TEST_F(StoreAdapter, LocalPriceIsEmptyBeforeInitialisationAndForAnUnknownName) {
    EXPECT_EQ(adapter().GetLocalPrice("coins"), "");
    // -1 tells "not initialised" apart from a real length.
    EXPECT_EQ(adapter().CalcMaxLocalPriceLength(), -1);
    initStore();
    EXPECT_EQ(adapter().GetLocalPrice("coins"), "1,99 €");
    EXPECT_EQ(adapter().GetLocalPrice("noAd"), "") << "no price in the setting";
    EXPECT_EQ(adapter().GetLocalPrice("nothing"), "");
    // The length is in bytes, not characters: the euro sign alone takes three bytes in UTF-8.
    EXPECT_EQ(adapter().CalcMaxLocalPriceLength(), static_cast<int>(std::string("1,99 €").size()));
}

TEST_F(StoreAdapter, BuyOfAProductTheCatalogueLacksFailsAtOnceWithNoPanel) {
    initStore();
    auto buy = adapter().Buy("nothing");
    // No frame has been stepped since Buy, so the task must already be finished when it is
    // returned.
    ASSERT_TRUE(buy.done()) << "no wait for a purchase that cannot start";
    EXPECT_FALSE(buy.result());
    EXPECT_EQ(
        engine::Log::count("either is not found or is not available for purchase", engine::LogLevel::Error),
        1u);
    store->control.unavailable.insert("coins");
    // An initialised adapter ignores a further initialisation, so it has to be reset before the
    // store is asked again and coins comes back as unavailable.
    adapter().ResetForTest();
    initStore();
    auto unavailable = adapter().Buy("coins");
    ASSERT_TRUE(unavailable.done());
    EXPECT_FALSE(unavailable.result());
    // Gives a panel two frames to appear before checking that none did.
    h->step(2);
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(store->purchases.empty()) << "the store was never asked";
}

TEST_F(StoreAdapter, WithoutNetworkNothingStartsAndTheNextInitialisationTriesAgain) {
    // The simulation's init counter tells the stages apart: 0 without network, 1 after the failed
    // attempt, 2 after the successful one, still 2 when repeated, and 3 after the forced one.
    h->platform().reach = engine::Reachability::NotReachable;
    initStore();
    EXPECT_EQ(store->inits, 0);
    EXPECT_FALSE(adapter().IsInitialized());
    auto buy = logic().Buy("coins");
    ASSERT_TRUE(buy.done());
    EXPECT_FALSE(buy.result());
    EXPECT_EQ(engine::Log::count("IAPSDK BuyProductID FAIL. Not initialized.", engine::LogLevel::Error), 1u);
    auto restore = logic().Restore();
    ASSERT_TRUE(restore.done());
    EXPECT_FALSE(restore.result());

    h->platform().reach = engine::Reachability::ViaLocalArea;
    store->control.initFails = true;
    initStore();
    EXPECT_FALSE(adapter().IsInitialized());
    EXPECT_EQ(
        engine::Log::count("IAPSDK OnInitializeFailed InitializationFailureReason:PurchasingUnavailable",
                           engine::LogLevel::Error),
        1u);
    store->control.initFails = false;
    initStore();
    EXPECT_TRUE(adapter().IsInitialized());
    initStore();
    EXPECT_EQ(store->inits, 2) << "an initialised store is left alone";
    // Passing true initialises again even though the store is ready, unlike the false used by
    // initStore.
    logic().Init(true);
    EXPECT_EQ(store->inits, 3);
}

TEST_F(StoreAdapter, RestoreIsTrueAtOnceOnGooglePlayAndFollowsTheCallbackOnApple) {
    initStore();
    // On Google Play the adapter answers by itself: the task is done without a frame and the
    // simulation's restore counter stays at 0.
    auto gp = adapter().Restore();
    ASSERT_TRUE(gp.done());
    EXPECT_TRUE(gp.result());
    EXPECT_EQ(store->restores, 0);

    // The provider is switched without a new initialisation, so Restore has to look it up when
    // called.
    useStore(Vastrel::IapProvider::Apple);
    for (bool answer : {true, false}) {
        store->control.appleRestoreSucceeds = answer;
        auto apple = adapter().Restore();
        // On Apple the answer comes from a callback on a later frame, so the task must be pending
        // first and then carry the store's true or false.
        EXPECT_FALSE(apple.done());
        ASSERT_TRUE(finish(apple));
        EXPECT_EQ(apple.result(), answer);
    }
    EXPECT_EQ(store->restores, 2);
}

TEST_F(StoreAdapter, SubscriptionInfoNeedsAnOwnedSubscriptionWithAReadableReceipt) {
    EXPECT_FALSE(adapter().GetSubscriptionInfo("vip")) << "not initialised";
    store->own("noAd");
    initStore();
    EXPECT_FALSE(adapter().GetSubscriptionInfo("coins"));
    EXPECT_FALSE(adapter().GetSubscriptionInfo("noAd")) << "owned, but no subscription";
    EXPECT_FALSE(adapter().GetSubscriptionInfo("vip")) << "a subscription without a receipt";
    // Set before deliver so that the delivered receipt already carries the free trial.
    store->control.subscriptions["vip"].freeTrial = sdk::Result::True;
    store->deliver("vip");
    h->step(2);
    const auto info = adapter().GetSubscriptionInfo("vip");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->isFreeTrial(), sdk::Result::True);
    EXPECT_EQ(info->subscribed, sdk::Result::True);
    // The id is the store's own one, "gp." plus the name as written by Row::line, not the game's
    // "vip".
    EXPECT_EQ(info->productId, "gp.vip");
    EXPECT_GT(engine::Log::count("IAPSDK PrintSubscriptionInfos product is in free trial peroid? True"), 0u);
}

TEST(SubscriptionReader, MembersOfTheWrongTypeReadAsAbsent) {
    sdk::Product product;
    product.definition.type = sdk::ProductType::Subscription;
    // In turn: a numeric store, a numeric payload, an array instead of an object, and text that is
    // no JSON. Each must fall back to 0 and an empty price without throwing; the introductory
    // price is a number where a string is expected.
    for (const char* receipt :
         {R"({"Store":0})", R"({"Store":"GooglePlay","Payload":7})", "[1]", "not json"}) {
        product.receipt = receipt;
        const auto info =
            sdk::SubscriptionManager(product, R"({"introductoryPrice":5})").getSubscriptionInfo();
        EXPECT_EQ(info.purchaseDate, 0) << receipt;
        EXPECT_EQ(info.introductoryPrice, "") << receipt;
    }
}

TEST_F(StoreAdapter, ReceiptSufficiencyFollowsEachStoresShape) {
    // Google Play receipts nest JSON as text: the payload is a string holding an object, whose
    // "json" member is again a string, whose "developerPayload" is a third one. Each level
    // therefore has to be dumped before it goes into the next.
    const auto gp = [](const std::string& payload) {
        return nlohmann::json{{"Store", "GooglePlay"}, {"Payload", payload}}.dump();
    };
    const auto json = [](const nlohmann::json& j) { return j.dump(); };
    // Both members are false, yet the receipt is enough: what counts is that they are present.
    const std::string full = json({{"is_free_trial", false}, {"has_introductory_price_trial", false}});
    struct Case {
        std::string receipt;
        bool enough;
        // Null means the log is not checked for that case, not that it must be empty.
        const char* logged;
    };
    // The Google Play rows go one level deeper each time, so each stops at the next check. Apple,
    // Mac and Amazon receipts pass whatever the payload here, even an empty one, and an unknown
    // store name is refused.
    const Case cases[] = {
        {"", false, "does not contain enough information"},
        {"not json", false, "does not contain enough information"},
        {json({{"Store", "GooglePlay"}}), false, "does not contain enough information"},
        {json({{"Store", nullptr}, {"Payload", "x"}}), false, nullptr},
        {gp(json({{"signature", "s"}})), false, "the 'json' field is missing"},
        {gp(json({{"json", json({{"orderId", "1"}})}})), false, "the 'developerPayload' field is missing"},
        {gp(json({{"json", json({{"developerPayload", json({{"is_free_trial", true}})}})}})), false,
         "not purchased using 1.19 or later"},
        {gp(json({{"json", json({{"developerPayload", full}})}})), true, nullptr},
        {json({{"Store", "AppleAppStore"}, {"Payload", "MIIT..."}}), true, nullptr},
        {json({{"Store", "AmazonApps"}, {"Payload", "{}"}}), true, nullptr},
        {json({{"Store", "MacAppStore"}, {"Payload", ""}}), true, nullptr},
        {json({{"Store", "fake"}, {"Payload", "{}"}}), false, nullptr},
    };
    for (const auto& c : cases) {
        engine::Log::clearMemory();
        EXPECT_EQ(Quorrel::IAPSDK::checkIfProductIsAvailableForSubscriptionManager(c.receipt), c.enough)
            << c.receipt;
        if (c.logged) {
            EXPECT_EQ(engine::Log::count(c.logged), 1u) << c.receipt;
        }
    }
}

TEST_F(StoreAdapter, ProcessPurchaseLogsNoReceipt) {
    initStore();
    auto buy = logic().Buy("coins");
    h->step();
    ASSERT_TRUE(h->tap("StorePanel/BuyBtn"));
    ASSERT_TRUE(finish(buy));
    EXPECT_TRUE(buy.result());
    const auto& product = *adapter().mStoreController->withID("coins");
    // Needed for the search below: an empty string is found at position 0 of any message, which
    // would fail every line for the wrong reason.
    ASSERT_FALSE(product.receipt.empty());
    EXPECT_EQ(engine::Log::count("IAPSDK ProcessPurchase: "), 1u);
    EXPECT_GE(engine::Log::count(product.transactionID), 2u) << "the adapter's line and the grant's";
    for (const auto& entry : engine::Log::memory()) {
        EXPECT_EQ(entry.message.find(product.receipt), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("developerPayload"), std::string::npos) << entry.message;
    }
    // Shows that the receipt field is still logged with a placeholder, so the checks above don't
    // pass merely because nothing was written.
    EXPECT_GT(engine::Log::count("\"Receipt\":\"<redacted>\""), 0u);
}

TEST_F(StoreAdapter, AnotherProductsDeliveryOrFailureNeverEndsThePendingBuy) {
    initStore();
    countHandled();
    auto buy = adapter().Buy("coins");
    h->step();
    ASSERT_TRUE(panelOpen());
    // Both events arrive while the coins panel is open: a real delivery of noAd, and a failure for
    // vip passed directly to the adapter.
    store->deliver("noAd");
    adapter().OnPurchaseFailed(*adapter().mStoreController->withID("vip"),
                               sdk::PurchaseFailureReason::UserCancelled);
    h->step(3);
    EXPECT_FALSE(buy.done()) << "the wait is for coins";
    // Only the delivery counts, since the failure doesn't raise OnBuySucc; the coins purchase then
    // brings the count to 2.
    EXPECT_EQ(handled, 1) << "the other product is still handed on";
    ASSERT_TRUE(h->tap("StorePanel/BuyBtn"));
    ASSERT_TRUE(finish(buy));
    EXPECT_TRUE(buy.result());
    EXPECT_EQ(handled, 2);
}

TEST_F(StoreAdapter, DeferredPurchaseEndsItsBuyAndIsGrantedAtTheNextStart) {
    initStore();
    player().Level = 5;
    auto buy = logic().Buy("coins");
    h->step();
    ASSERT_TRUE(h->tap("StorePanel/AskLaterBtn"));
    ASSERT_TRUE(finish(buy));
    // A deferred purchase ends the task as not bought and grants nothing yet, so the caller isn't
    // left waiting for an approval that may come much later.
    EXPECT_FALSE(buy.result());
    EXPECT_EQ(engine::Log::count("IAPSDK Purchase deferred: coins"), 1u);
    EXPECT_EQ(player().Cash, 0);
    EXPECT_FALSE(store->purchasePending());

    // The next process: the adapter starts afresh on the same account.
    adapter().ResetForTest();
    logic().isAddOnBuySucc = false;
    // A new simulation takes over the account, including the deferred purchase. The player data is
    // kept, so the cash below adds up over the starts: 0, then 100 from the coins row, and still
    // 100 after the third.
    store = sdk::StoreSimulation::install();
    initStore();
    EXPECT_EQ(player().Cash, 100);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "coins");
    adapter().ResetForTest();
    logic().isAddOnBuySucc = false;
    store = sdk::StoreSimulation::install();
    initStore();
    EXPECT_EQ(player().Cash, 100) << "delivered once";
}

TEST_F(StoreAdapter, ASecondPurchaseWhileThePanelIsOpenIsRefused) {
    initStore();
    auto first = adapter().Buy("coins");
    h->step();
    // Bypasses the awaitable Buy, so the refusal shows only in the log and the first task stays
    // pending until its own panel is cancelled.
    adapter().BuyProductId("noAd");
    h->step(2);
    EXPECT_EQ(engine::Log::count("PurchaseFailureReason: ExistingPurchasePending", engine::LogLevel::Error),
              1u);
    EXPECT_TRUE(panelOpen());
    ASSERT_TRUE(h->tap("StorePanel/CancelBtn"));
    ASSERT_TRUE(finish(first));
    EXPECT_FALSE(first.result());
    EXPECT_FALSE(panelOpen());
}

}  // namespace
