/*
 * Tests the simulated store on its own, without the game's adapter, through a listener that writes
 * each callback into one list of strings. The tests start the store, begin a purchase, then answer
 * it from the panel or from a script, and compare the list, which also proves the order of the
 * calls. Answers come on later frames, so each action is followed by a step. Purchases are kept in
 * a file, which is how a second simulation can pick them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

/// The listener's side of the simulation, kept as it was called.
struct Spy : sdk::StoreListener {
    // All callbacks share one list so that their order can be compared as well as their content.
    std::vector<std::string> calls;
    // Borrowed from the store and null until initialisation succeeds.
    sdk::StoreController* controller = nullptr;
    void OnInitializeFailed(sdk::InitializationFailureReason r, const std::string&) override {
        calls.push_back(std::string("initFailed ") + sdk::reasonName(r));
    }
    sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& a) override {
        calls.push_back("process " + a.purchasedProduct.definition.id);
        // Complete tells the store that the purchase has been handled, so it is not delivered
        // again at the next start.
        return sdk::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const sdk::Product& p, sdk::PurchaseFailureReason r) override {
        calls.push_back("failed " + p.definition.id + " " + sdk::reasonName(r));
    }
    void OnInitialized(sdk::StoreController& c, sdk::ExtensionProvider& e) override {
        controller = &c;
        // Deferred purchases are reported only through this extension, not through a listener
        // method. The callback holds this spy, so the spy must live as long as the store may call
        // it.
        e.GetAppleExtensions().RegisterPurchaseDeferredListener(
            [this](const sdk::Product& p) { calls.push_back("deferred " + p.definition.id); });
        calls.push_back("initialized");
    }
    void OnInitializeFailed(sdk::InitializationFailureReason r) override {
        calls.push_back(std::string("initFailed ") + sdk::reasonName(r));
    }
};

class StoreSimulation : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        engine::Settings::set(sdk::StoreSimulation::PricesSetting, R"({"coins": "US$1.99"})");
        engine::Settings::set(sdk::StoreSimulation::TitlesSetting, R"({"coins": "A bag of coins"})");
        // Products are registered directly instead of from a shop table; coins has a price and a
        // title in the settings, noAd has neither.
        builder.AddProduct("coins", sdk::ProductType::Consumable, {{"GooglePlay", "gp.coins"}})
            .AddProduct("noAd", sdk::ProductType::NonConsumable, {{"GooglePlay", "gp.noAd"}});
    }
    void start() {
        store->Initialize(spy, builder);
        // The list must be empty before each start, so a test that starts twice has to clear it in
        // between.
        EXPECT_TRUE(spy.calls.empty()) << "answers come on a later frame";
        h->step();
    }
    sdk::ConfigurationBuilder builder;
    Spy spy;
};

TEST_F(StoreSimulation, EachPanelButtonGivesItsAnswerOnTheNextFrame) {
    start();
    struct Case {
        const char* button;
        std::string call;
    };
    const Case cases[] = {{"StorePanel/BuyBtn", "process coins"},
                          {"StorePanel/CancelBtn", "failed coins UserCancelled"},
                          {"StorePanel/FailBtn", "failed coins PaymentDeclined"},
                          {"StorePanel/AskLaterBtn", "deferred coins"}};
    for (const auto& c : cases) {
        spy.calls.clear();
        store->InitiatePurchase("coins");
        h->step();
        ASSERT_NE(h->find("StorePanel/ProductId"), nullptr);
        EXPECT_EQ(h->find("StorePanel/ProductId")->get<engine::Text>()->text(), "A bag of coins")
            << "the catalogue's title, not the product id";
        EXPECT_EQ(h->find("StorePanel/Price")->get<engine::Text>()->text(), "US$1.99");
        ASSERT_TRUE(h->tap(c.button)) << c.button;
        // The second frame would expose an answer given twice, since the list must hold exactly
        // one call.
        h->step(2);
        EXPECT_EQ(spy.calls, std::vector<std::string>{c.call}) << c.button;
        EXPECT_EQ(h->find("StorePanel"), nullptr);
    }
}

TEST_F(StoreSimulation, ScriptedAnswersComeAfterTheirFramesWithNoPanel) {
    start();
    // Answers after five frames: after four steps the list still holds only "initialized", and the
    // fifth brings the failure.
    store->control.nextPurchase = {{sdk::StoreSimulation::Answer::Fail, 5}};
    store->InitiatePurchase("coins");
    h->step(4);
    EXPECT_EQ(h->find("StorePanel"), nullptr);
    EXPECT_EQ(spy.calls.size(), 1u);
    h->step();
    EXPECT_EQ(spy.calls.back(), "failed coins PaymentDeclined");
    store->InitiatePurchase("coins");  // no script left: the panel
    h->step();
    EXPECT_NE(h->find("StorePanel"), nullptr);
}

TEST_F(StoreSimulation, OwnedAndPendingPurchasesOutliveTheSimulation) {
    start();
    store->control.nextPurchase = {{sdk::StoreSimulation::Answer::Buy, 1}};
    store->InitiatePurchase("noAd");
    h->step();
    // One scripted entry serves one purchase, so the script is set again for coins.
    store->control.nextPurchase = {{sdk::StoreSimulation::Answer::Defer, 1}};
    store->InitiatePurchase("coins");
    h->step();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"initialized", "process noAd", "deferred coins"}));
    EXPECT_TRUE(engine::Files::read(h->platform().dataFolder() / sdk::StoreSimulation::FileName));

    // Installed while the first simulation still exists, so what it knows must come from the saved
    // file.
    auto next = sdk::StoreSimulation::install();
    Spy again;
    next->Initialize(again, builder);
    h->step();
    // The deferred coins purchase is delivered now. The noAd one was already completed, so it is
    // not processed again but keeps its receipt.
    EXPECT_EQ(again.calls, (std::vector<std::string>{"initialized", "process coins"}));
    ASSERT_NE(again.controller, nullptr);
    EXPECT_TRUE(again.controller->withID("noAd")->hasReceipt());
    EXPECT_TRUE(next->owns("noAd"));
    // A consumable is used up once processed, so it can be bought again and does not count as
    // owned.
    EXPECT_FALSE(next->owns("coins"));
}

TEST_F(StoreSimulation, InitialisationFailureAndReplaysFollowTheControls) {
    store->control.initFails = true;
    start();
    EXPECT_EQ(spy.calls, std::vector<std::string>{"initFailed PurchasingUnavailable"});
    spy.calls.clear();
    store->control.initFails = false;
    // Replays noAd at initialisation although it was never bought in this test.
    store->control.replayAtInit = {"noAd"};
    store->control.unavailable = {"coins"};
    start();
    // Start steps only one frame; the replayed purchase gets another to arrive after
    // "initialized".
    h->step();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"initialized", "process noAd"}));
    // An unavailable product stays in the controller and is only marked; buying it fails with a
    // callback instead of opening the panel.
    EXPECT_FALSE(spy.controller->withID("coins")->availableToPurchase);
    store->InitiatePurchase("coins");
    h->step();
    EXPECT_EQ(spy.calls.back(), "failed coins ProductUnavailable");
}

TEST_F(StoreSimulation, AppleRestoreRedeliversOwnedPurchasesThenAnswers) {
    useStore(Vastrel::IapProvider::Apple);
    store->own("noAd");
    start();
    spy.calls.clear();
    std::vector<bool> answers;
    // The redelivery and the final answer are separate: noAd still arrives although the restore
    // reports false.
    store->control.appleRestoreSucceeds = false;
    store->RestoreTransactions([&](bool ok) {
        answers.push_back(ok);
        // Goes into the spy's list to prove that the answer comes after the redelivered purchase.
        spy.calls.push_back("restored");
    });
    h->step();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"process noAd", "restored"}));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(store->GetIntroductoryPriceDictionary());
    useStore(Vastrel::IapProvider::GP);
    EXPECT_FALSE(store->GetIntroductoryPriceDictionary()) << "the other stores have none";
}

}  // namespace
