/*
 * Checks the player-wide counters, purchase totals, subscription flags and attribution data that
 * track events update. Tests raise an event and compare either the live record, a copy taken by a
 * listener during delivery, or the records returned by restart(). The copy matters because
 * trackers read the counters while the same event is being delivered, so the update has to come
 * first. Level statistics run alongside, since both logics listen to the tool events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/core/Util.h"
#include "foundation/tracking/LevelStatLogic.h"
#include "foundation/tracking/PlayerStatLogic.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/foundation/StatsFixture.h"

namespace {

using Quorrel::StatData;
using Vastrel::DateTime;
using Vastrel::Track::TrackEvent;

class PlayerStats : public testrecords::StatsTest {
  protected:
    void SetUp() override {
        StatsTest::SetUp();
        levelStats.Init();
        playerStats.Init();
    }
    StatData& stat() { return Quorrel::DataMng::Instance().StatData; }

    // A Low listener of `type` that copies the counters as the trackers would see them.
    void lowSpy(const std::string& type) {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            type, Vastrel::Track::TrackListener::keyed(this, "low-" + type,
                                                       [this](TrackEvent&) { seen = stat(); }));
    }
    // The price given here is the amount paid, and it is separate from the price in the shop row.
    // The purchase test relies on the two being different.
    void buy(const std::string& name, float price) {
        Quorrel::IAPBuySuccTrackEvent e;
        e.Name = name;
        e.Price = price;
        e.Trigger();
    }

    Quorrel::LevelStatLogic levelStats;
    Quorrel::PlayerStatLogic playerStats;
    // Replaced as a whole on each spied event and kept until the next one, so after an event
    // without a spy it still holds the older state.
    StatData seen;
};

// Returns the event through its base class so that one table can hold makers for different event
// types.
template <class T>
std::unique_ptr<TrackEvent> make() {
    return std::make_unique<T>();
}

TEST_F(PlayerStats, EachCountedEventAddsOneSavedBeforeTheLowListenersRun) {
    struct Case {
        std::function<std::unique_ptr<TrackEvent>()> event;
        int StatData::*counter;
    };
    const Case cases[] = {
        {make<Quorrel::RewardedAdRewardTrackEvent>, &StatData::FinishRewardedAdNum},
        {make<Quorrel::LevelFailTimeoutTrackEvent>, &StatData::TimeoutFailNum},
        {make<Quorrel::LevelFailOutOfCellTrackEvent>, &StatData::OutOfCellFailNum},
        {make<Quorrel::ShuffleTrackEvent>, &StatData::ShuffleNum},
        {make<Quorrel::HintTrackEvent>, &StatData::HintNum},
        {make<Quorrel::GridTrackEvent>, &StatData::GridNum},
        {make<Quorrel::OutOfCellContinueTrackEvent>, &StatData::OutOfCellContinueNum},
        {make<Quorrel::TimeoutContinueTrackEvent>, &StatData::TimeoutContinueNum},
        {make<Quorrel::RefillEnergyTrackEvent>, &StatData::RefillEnergyNum},
    };
    // The table holds fails and tools, which belong to a running level and some of which the level
    // statistics hear as well, so a level is started first.
    play(Quorrel::PuzzleType::Regular, 1);
    Quorrel::LevelStartTrackEvent start;
    start.Trigger();
    for (const auto& c : cases) {
        auto e = c.event();
        lowSpy(e->Type());
        e->Trigger();
        // The record is not reset between cases. A value of exactly 1 therefore also shows that no
        // earlier event in the table touched this counter; a shuffle, for example, must not move
        // HintNum.
        EXPECT_EQ(seen.*c.counter, 1) << e->Type();
        EXPECT_EQ(restart().StatData.*c.counter, 1) << e->Type() << " saved";
    }
}

TEST_F(PlayerStats, InterstitialCountsOnlyWhenShown) {
    lowSpy("InterstitialAd");
    // IsShow is left at its default here, and the event must then count nothing.
    Quorrel::InterstitialAdTrackEvent notShown;
    notShown.Trigger();
    EXPECT_EQ(seen.ShowInterstitialAdNum, 0);
    Quorrel::InterstitialAdTrackEvent shown;
    shown.IsShow = true;
    shown.Trigger();
    EXPECT_EQ(seen.ShowInterstitialAdNum, 1);
}

TEST_F(PlayerStats, AnEventOfAnotherClassIsLoggedAndChangesNothing) {
    struct Case {
        const char* type;
        const char* label;
        size_t logs;  // the level statistics hear the tool events too
    };
    // The labels differ in the case of their first letter, and that is part of the expected log
    // text.
    const Case cases[] = {{"ConversionData", "OnConversionData", 1},
                          {"IAPBuySucc", "onIAPBuySucc", 1},
                          {"InterstitialAd", "OnInterstitialAd", 1},
                          {"RewardedAdReward", "onRewardedAdReward", 1},
                          {"LevelFailTimeout", "OnLevelFailTimeout", 1},
                          {"LevelFailOutOfCell", "OnLevelFailOutOfCell", 1},
                          {"Shuffle", "OnShuffle", 2},
                          {"Hint", "OnHint", 2},
                          {"Grid", "OnGrid", 2},
                          {"OutOfCellContinue", "OnOutOfCellContinue", 2},
                          {"TimeoutContinue", "OnTimeoutContinue", 2},
                          {"RefillEnergy", "OnRefillEnergy", 1}};
    // Comparing the whole record as JSON covers its saved fields at once, rather than only the
    // counter that belongs to the event.
    const std::string before = Vastrel::Data::JsonMapper::ToJson(stat()).dump();
    for (const auto& c : cases) {
        TrackEvent wrong(c.type);
        wrong.Trigger();
        EXPECT_EQ(engine::Log::count(std::string(c.label) + " Error Type:" + c.type, engine::LogLevel::Error),
                  c.logs);
    }
    EXPECT_EQ(Vastrel::Data::JsonMapper::ToJson(stat()).dump(), before);
}

TEST_F(PlayerStats, PurchasesByPriceAndProductKind) {
    // The two "coins199" rows differ in price and in the last argument, the price group. If the
    // 7.5 row were read, the highest price would rise above 4.99 and the check below would fail.
    setShop(shopRow(1, "coins499", "consumable", "4.99") + shopRow(2, "coins199", "consumable", "1.99") +
            shopRow(3, "gift", "consumable", "2.5") + shopRow(4, "noAd", "nonconsumable", "9.99") +
            shopRow(5, "coins199", "consumable", "7.5", 1));
    lowSpy("IAPBuySucc");
    auto& clock = harness->platform().wallClockMs;

    buy("gift", 0);  // a free product: no payment, but it still counts as a consumable bought
    EXPECT_EQ(seen.Dollar, 0);
    EXPECT_EQ(seen.PayNum, 0);
    EXPECT_EQ(seen.FirstPayTime, DateTime::MinValue());
    // The event's price was 0, so this 2.5 can only come from the shop row. The highest single
    // price follows the row, while Dollar and PayNum follow the payment.
    EXPECT_FLOAT_EQ(seen.SingleHighestDollar, 2.5f);
    EXPECT_NE(seen.LastBoughtTime, DateTime::MinValue());

    // The clock does not move between this reading and the purchase, so the stored time can be
    // compared for equality.
    const DateTime firstPay = Vastrel::DateTimeUtil::Now();
    buy("coins499", 4.99f);
    clock += 60000;
    const DateTime secondPay = Vastrel::DateTimeUtil::Now();
    buy("coins199", 1.99f);  // the row of another price group is not the one read
    // 4.99 + 1.99; the free gift added nothing.
    EXPECT_FLOAT_EQ(seen.Dollar, 6.98f);
    EXPECT_EQ(seen.PayNum, 2);
    EXPECT_FLOAT_EQ(seen.SingleHighestDollar, 4.99f);
    EXPECT_EQ(seen.LastBoughtTime, secondPay);
    EXPECT_EQ(seen.FirstPayTime, firstPay);

    clock += 60000;
    buy("noAd", 9.99f);
    buy("unknown", 3.0f);  // no row: the payment counts, the product step changes nothing
    EXPECT_EQ(seen.PayNum, 4);
    // The non-consumable and the unknown product both raise PayNum, from 2 to 4, but neither moves
    // the time of the last consumable bought.
    EXPECT_EQ(seen.LastBoughtTime, secondPay);
    EXPECT_EQ(seen.FirstPayTime, firstPay);
    EXPECT_FALSE(seen.IsSubscription);
    // 4.99 + 1.99 + 9.99 + 3.00, so the payment without a shop row is in the saved total too.
    EXPECT_FLOAT_EQ(restart().StatData.Dollar, 19.97f);
}

TEST_F(PlayerStats, SubscriptionFollowsTheStoresFreeTrialAnswer) {
    using sdk::Result;
    struct Case {
        std::optional<Result> freeTrial;  // none: not owned, so the store has no details
        bool subscribed, paying;
    };
    // A purchase event alone does not make a subscriber: without store details both flags stay
    // false. A running free trial sets only the first flag. An unsupported answer is treated like
    // "no trial" and counts as paying.
    const Case cases[] = {{std::nullopt, false, false},
                          {Result::True, true, false},
                          {Result::False, true, true},
                          {Result::Unsupported, true, true}};
    setShop(shopRow(1, "vip", "subscription", "5.99"));
    // The Apple store's receipts pass the reader's test with or without the trial flag.
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::Apple;
    engine::Settings::set("store", "Apple");
    for (const auto& c : cases) {
        // The record, the SDK and the store start afresh for each case, otherwise flags set by one
        // answer would still be there for the next.
        stat() = {};
        Quorrel::IAPSDK::Instance().ResetForTest();
        auto store = sdk::StoreSimulation::install();
        if (c.freeTrial) {
            store->control.subscriptions["vip"].freeTrial = *c.freeTrial;
            store->own("vip");
        }
        sdk::ConfigurationBuilder builder;
        builder.AddProduct("vip", sdk::ProductType::Subscription, {});
        Quorrel::IAPSDK::Instance().Init(builder, true);
        harness->step(2);
        buy("vip", 5.99f);
        EXPECT_EQ(stat().IsSubscription, c.subscribed);
        EXPECT_EQ(stat().IsSubscriptionPay, c.paying);
        // A subscription is no consumable, so the time of the last consumable bought stays unset.
        EXPECT_EQ(stat().LastBoughtTime, DateTime::MinValue());
    }
    // The store service and the provider are shared by the whole process and would otherwise reach
    // tests that run later.
    Quorrel::IAPSDK::Instance().ResetForTest();
    sdk::PurchasingService::setCurrent(nullptr);
    Vastrel::Util::EditorIapProvider.reset();
}

TEST_F(PlayerStats, ConversionDataStoresTheAttributionForTheLowListeners) {
    struct Case {
        const char* data;
        Vastrel::Data::NullableString campaign;
        bool organic;
        float cost;
    };
    // A missing or null status reads as organic, and a missing or null cost as 0. The record is
    // not reset between cases, so the second one must overwrite the 25.5 of the first with 0
    // instead of leaving it.
    const Case cases[] = {
        {R"({"af_status":"Non-organic","campaign":"spring","cost_cents_USD":25.5})", "spring", false, 25.5f},
        {R"({"af_status":"Organic","campaign":"x"})", "x", true, 0},
        {R"({})", std::nullopt, true, 0},
        {R"({"af_status":null,"campaign":null,"cost_cents_USD":null})", std::nullopt, true, 0},
    };
    Quorrel::OtherData seenOther;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "ConversionData", Vastrel::Track::TrackListener::keyed(this, "low", [&](TrackEvent&) {
            seenOther = Quorrel::DataMng::Instance().OtherData;
        }));
    for (const auto& c : cases) {
        Quorrel::ConversionDataTrackEvent e;
        e.Data = c.data;
        e.Trigger();
        EXPECT_EQ(seenOther.Campaign, c.campaign) << c.data;
        EXPECT_EQ(seenOther.IsOrganic, c.organic) << c.data;
        EXPECT_FLOAT_EQ(seenOther.CostCentsUSD, c.cost) << c.data;
        EXPECT_EQ(restart().OtherData.Campaign, c.campaign) << "saved";
    }
    EXPECT_EQ(engine::Log::count("OnConversionData-->: 25.5"), 1u);
}

TEST_F(PlayerStats, ConversionDataThatIsNoObjectOrHasATextCostChangesNothing) {
    auto& other = Quorrel::DataMng::Instance().OtherData;
    other.Campaign = "kept";
    other.IsOrganic = false;
    other.CostCentsUSD = 7;
    // The last text is a valid object with a usable campaign, but its cost is a string. Nothing of
    // it may be stored, so the campaign must stay "kept" and not become "new".
    for (const char* data : {"[1,2]", "not json", "", R"({"campaign":"new","cost_cents_USD":"12"})"}) {
        Quorrel::ConversionDataTrackEvent e;
        e.Data = data;
        e.Trigger();
        EXPECT_EQ(other.Campaign, "kept") << data;
        EXPECT_FALSE(other.IsOrganic);
        EXPECT_FLOAT_EQ(other.CostCentsUSD, 7);
    }
    Quorrel::ConversionDataTrackEvent none;
    none.Trigger();
    EXPECT_EQ(other.Campaign, "kept");
    // Four unusable texts plus the event whose Data was never set.
    EXPECT_EQ(engine::Log::count("OnConversionData Error Data", engine::LogLevel::Error), 5u);
}

}  // namespace
