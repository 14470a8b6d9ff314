/*
 * Shared ground for the store tests: it writes shop rows as table text, installs a simulated store
 * and records successful purchases. SetUp resets the process state, then creates the engine and
 * the store. A test normally calls setShop, then initStore, then works through logic() or
 * adapter() and waits with finish(). TearDown runs the reset while the store and the engine still
 * exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "monetization/IAPLogic.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopTable.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/support/GameTestReset.h"

namespace storetest {

/// One "IapShop" row by its columns, in file order.
struct Row {
    // Tests name these members in designated initialisers, which C++ requires in declaration
    // order, so reordering them breaks callers.
    int id;
    std::string name, kind;
    int type = 0, cash = 0, hint = 0, shuffle = 0, grid = 0, unlimited = 0;
    // Written without a currency sign; line() adds the "$" for the shown price only.
    std::string price = "0.99", oldPrice = "";
    int noAd = 0, group = 3;
    // A prefix for the Amazon id; when empty, the whole column stays empty.
    std::string amazonId = "amz";
    int cashLimit = 0;

    // Must give the same 23 columns in the same order as ShopHeader, including the empty ones. A
    // default row named coins yields "$0.99" and "0.99" for the prices and apple.coins, gp.coins
    // and amz.coins for the store ids.
    std::string line() const {
        const auto n = [](int v) { return std::to_string(v); };
        return n(id) + "\t" + name + "\t" + kind + "\t" + n(type) + "\t" + n(cash) + "\t" + n(hint) + "\t" +
               n(shuffle) + "\t" + n(grid) + "\t" + n(unlimited) + "\t0\t$" + price + "\t" + price + "\t\t" +
               n(noAd) + "\t\t" + oldPrice + "\t" + n(cashLimit) + "\t\t\tapple." + name + "\tgp." + name +
               "\t" + (amazonId.empty() ? "" : amazonId + "." + name) + "\t" + n(group) + "\n";
    }
};

inline const char* ShopHeader =
    "Id\tName\tKind\tType\tCashNum\tHintNum\tShuffleNum\tGridNum\tUnlimitedLife\tMore\tShowPrice\tPrice\tTag"
    "\t"
    "NoAd\tPic\tOldPrice\tOfferCashLimit\tTitle\tDesc\tProductIdAppleStore\tProductIdGooglePlay\tProductIdAma"
    "zon\t"
    "ItemPriceGroup\n";

/// A headless engine with no scene, a fresh process state, a store simulation made current and
/// a shop table of the test's rows; every "IAPBuySucc" is kept.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        store = sdk::StoreSimulation::install();
        // Tests count log lines exactly, so whatever the setup logged must not remain.
        engine::Log::clearMemory();
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "IAPBuySucc",
            Vastrel::Track::TrackListener::keyed(this, "spy", [this](Vastrel::Track::TrackEvent& e) {
                if (auto* buy = Vastrel::Track::TrackEventCast<Quorrel::IAPBuySuccTrackEvent>(e, "spy"))
                    events.push_back(*buy);
            }));
    }
    void TearDown() override {
        Quorrel::GameTestReset::ResetAll();
        store.reset();
        h.reset();
    }

    // Replaces the whole table rather than adding to it. Call it before initStore, which registers
    // the products from it.
    static void setShop(const std::vector<Row>& rows) {
        std::string text = ShopHeader;
        for (const Row& r : rows) text += r.line();
        auto table = std::make_unique<Quorrel::IapShopTable>("IapShop");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    /// The running store build, for the game and the simulation alike.
    static void useStore(Vastrel::IapProvider provider) {
        Vastrel::Util::EditorIapProvider = provider;
        engine::Settings::set("store", Vastrel::Util::IapProviderName(provider));
    }
    /// Registers the shop and steps until the store has answered.
    void initStore() {
        // False leaves a store that is already initialised alone, so a second call does not
        // register changed rows.
        logic().Init(false);
        h->step(2);
    }
    static Quorrel::IAPLogic& logic() { return Quorrel::LogicMng::Instance().IAPLogic; }
    static Quorrel::IAPSDK& adapter() { return Quorrel::IAPSDK::Instance(); }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    /// Steps until the task has finished (at most a second).
    template <class T>
    bool finish(engine::Task<T>& task) {
        // Returns false if the second runs out, so wrap it in ASSERT_TRUE before reading the
        // result.
        return h->runUntil([&] { return task.done(); }, 1.0);
    }

    std::unique_ptr<engine::testing::Harness> h;
    // A test may replace this with a fresh install() to play a restart of the process.
    std::shared_ptr<sdk::StoreSimulation> store;
    std::vector<Quorrel::IAPBuySuccTrackEvent> events;
};

}  // namespace storetest
