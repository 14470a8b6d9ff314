/*
 * Covers the offer to remove advertisements: when it is due, how it enters a pop-up pass, and what
 * buying or leaving it does. The rule depends on the outcome of the latest interstitial request,
 * so tests first send one through AdLogic and then ask RemoveAdLogic. A shown prompt stamps its
 * opening time, which holds it back for 72 hours. The shop table is rebuilt inside tests to vary
 * the remove-ads row or leave it out, and the store logic is started again each time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "monetization/AdLogic.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IapShopTable.h"
#include "monetization/RemoveAdLogic.h"
#include "monetization/ShopLogic.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/monetization/StoreFixture.h"
#include "tests/support/AdTestSupport.h"
#include "tests/ui/HomeFixture.h"
#include "ui/CheckPopUpkCondition.h"
#include "ui/CheckPopupLogic.h"
#include "ui/UIHelp.h"

namespace {

constexpr int64_t kMinute = 60'000;

/// The home scene with interstitials from level 1 filling at once, a store simulation and a
/// shop of a remove-ads row (with or without coins) and one coin pack.
class RemoveAdTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        ads = adtest::installAds();
        // Interstitials load without delay, so a test can show several in a row with little
        // waiting.
        ads->control.fill = true;
        ads->control.seconds = 0;
        adtest::deliverRemote({{"AdInterstitialLevel", 1}});
        store = sdk::StoreSimulation::install();
        setShop(0);
        h->step(3);
    }
    // Replaces the whole shop and starts the store logic again, since products follow from the
    // table. With withNoAd false the coin pack is the sole row left, and the prompt then has
    // nothing to sell.
    void setShop(int noAdCash, bool withNoAd = true) {
        std::string text = storetest::ShopHeader;
        if (withNoAd) {
            storetest::Row noAd{20, "noAd", "nonconsumable", 3, noAdCash};
            noAd.noAd = 1;
            noAd.price = "2.99";
            text += noAd.line();
        }
        text += storetest::Row{10, "coin1", "consumable", 0, 400}.line();
        auto table = std::make_unique<Quorrel::IapShopTable>("IapShop");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
        Quorrel::LogicMng::Instance().IAPLogic.Init(true);
        h->step(3);
    }
    static Quorrel::AdLogic& adRules() { return Quorrel::LogicMng::Instance().AdLogic; }
    static Quorrel::RemoveAdLogic& prompt() { return Quorrel::LogicMng::Instance().RemoveAdLogic; }
    /// One interstitial request with the interval waived; whether it showed.
    bool interstitial() {
        // Clears the time of the last show, so that the minimum interval between two interstitials
        // cannot refuse this one.
        adRules().lastShowInterstitialTime = 0;
        return request();
    }
    /// One interstitial request as it comes, the interval applied.
    bool request() {
        // Waits for a loaded ad first; without it a refusal would say nothing about the rules.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(h->runUntil([&] { return ads->interstitialLoaded(); }, 3));
        auto show = adRules().ShowInterstitial(Quorrel::InterstitialAdFrom::LevelSucc);
        EXPECT_TRUE(h->runUntil([&] { return show.done(); }, 3));
        // done() is asked again because the wait above may have run out without stopping the
        // function, and an unfinished request has no result to read.
        const bool shown = show.done() && show.result();
        h->step(3);
        return shown;
    }
    void later(int64_t ms) { h->platform().wallClockMs += ms; }

    std::shared_ptr<sdk::MediationSimulation> ads;
    std::shared_ptr<sdk::StoreSimulation> store;
};

TEST_F(RemoveAdTest, RemoveAdRuleNeedsAShownInterstitialLevelSixAndSeventyTwoHours) {
    player().Level = 5;
    // This interstitial is shown at level 5, so the level is all that keeps the prompt back:
    // raising it to 6 makes the prompt due with no further ad.
    ASSERT_TRUE(interstitial()) << "interstitials run below six here";
    EXPECT_FALSE(prompt().IsNeedToShow());
    player().Level = 6;
    EXPECT_TRUE(prompt().IsNeedToShow()) << "never shown before";

    prompt().Show();
    ASSERT_TRUE(ready("RemoveAdUI"));
    EXPECT_EQ(text("RemoveAdUI/Panel/BuyRemoveAdsBtn/RemoveAdsPrice"), "US$2.99");
    h->screenshot(h->shot("RemoveAdUI.png"));
    // MinValue stands for never shown. The time is stamped on opening, so closing the screen
    // without buying starts the 72 hours all the same.
    const Vastrel::DateTime stamped = Quorrel::DataMng::Instance().OtherData.RemoveAdTipTime;
    EXPECT_NE(stamped, Vastrel::DateTime::MinValue()) << "stamped as it opens";
    Quorrel::UIHelp::Close("RemoveAdUI");
    h->step(30);

    // 71 * 60 + 59 = 4319 minutes, one short of the 4320 that make 72 hours. The few seconds taken
    // by the frames in between fit into the minute that is left.
    later(71 * 60 * kMinute + 59 * kMinute);
    ASSERT_TRUE(interstitial());
    EXPECT_FALSE(prompt().IsNeedToShow()) << "71:59";
    // Unlike the offer cool-down, this limit is inclusive: the prompt is due once 72 hours have
    // been reached.
    later(kMinute);
    EXPECT_TRUE(prompt().IsNeedToShow()) << "72:00:00";
    // Losing the connection makes the request fail, and that failure replaces the earlier success.
    // Going online again is therefore not enough: another interstitial has to be shown before the
    // prompt is due.
    h->platform().reach = engine::Reachability::NotReachable;
    auto refused = adRules().ShowInterstitial(Quorrel::InterstitialAdFrom::LevelSucc);
    ASSERT_TRUE(h->runUntil([&] { return refused.done(); }, 3));
    EXPECT_FALSE(refused.result()) << "refused offline";
    h->platform().reach = engine::Reachability::ViaLocalArea;
    EXPECT_FALSE(prompt().IsNeedToShow()) << "the latest request showed nothing";
    ASSERT_TRUE(interstitial());
    EXPECT_TRUE(prompt().IsNeedToShow());
    player().SetIsRemoveAd(true);
    EXPECT_FALSE(prompt().IsNeedToShow());
}

// The prompt follows an interstitial into the pass between levels. The pass waits for the screen,
// so it is closed by hand before the wait for done().
TEST_F(RemoveAdTest, RemoveAdPromptComesWithTheNextLevelPassAfterTheInterstitial) {
    player().Level = 8;
    ASSERT_TRUE(interstitial());
    auto pass = Quorrel::LogicMng::Instance().CheckPopupLogic.PopUpIfNeeded(
        Quorrel::CheckPopUpkCondition::NextLevelOrder);
    h->step(2);
    EXPECT_TRUE(isOpen("RemoveAdUI"));
    Quorrel::UIHelp::Close("RemoveAdUI");
    EXPECT_TRUE(h->runUntil([&] { return pass.done(); }, 3));
}

TEST_F(RemoveAdTest, RemoveAdPurchaseClosesAtOnceWithoutCoinsAndFliesThemWithCoins) {
    for (const int cash : {0, 500}) {
        SCOPED_TRACE(cash);
        // Each round needs its own table and a player without the purchase. If the mark from the
        // first round stayed, the wait for IsRemoveAd below would end at once and prove nothing.
        setShop(cash);
        player().SetIsRemoveAd(false);
        setWallet(5, 100);
        Quorrel::FlyCashUI::CurDisplayCash = 100;
        Quorrel::UIHelp::Open("RemoveAdUI");
        ASSERT_TRUE(ready("RemoveAdUI"));
        // The scripted answer serves the next purchase, so it is given again in each round.
        store->control.nextPurchase = sdk::StoreSimulation::ScriptedAnswer{};
        ASSERT_TRUE(h->tap("RemoveAdUI/Panel/BuyRemoveAdsBtn"));
        ASSERT_TRUE(h->runUntil([&] { return player().IsRemoveAd(); }, 3));
        // With no coins to pay, the screen closes directly. With 500 a coin flight comes first, so
        // the absence of FlyCashUI is checked for the first round alone.
        if (cash == 0) {
            h->step(2);
            EXPECT_FALSE(isOpen("FlyCashUI")) << "no fly";
        }
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("RemoveAdUI"); }, 5));
        // The displayed count ends at 100 without coins and at 600 with 500 of them.
        EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 100 + cash);
        // Gives animations time to run out before the next round resets the wallet and the
        // displayed count.
        h->step(60);
    }
}

TEST_F(RemoveAdTest, RemoveAdWithoutItsRowNeverPromptsAndAnOpenedScreenClosesItself) {
    setShop(0, false);
    player().Level = 10;
    // Level and interstitial now satisfy the rule, so the missing row is what makes it say no.
    ASSERT_TRUE(interstitial());
    // Clears the log after the setup, so the single warning counted below comes from the question
    // itself and not from building the shop.
    engine::Log::clearMemory();
    EXPECT_FALSE(prompt().IsNeedToShow());
    EXPECT_EQ(engine::Log::count("no shop row \"noAd\"", engine::LogLevel::Warning), 1u);
    Quorrel::UIHelp::Open("RemoveAdUI");
    h->step(60);
    EXPECT_FALSE(isOpen("RemoveAdUI"));
}

TEST_F(RemoveAdTest, RemoveAdMoreLeadsToTheFullShop) {
    // Type 0 is the short list and 1 the full one. Starting from 0 makes the switch visible, as
    // the button has to change it.
    Quorrel::LogicMng::Instance().ShopLogic.NowShowListType = 0;
    Quorrel::UIHelp::Open("RemoveAdUI");
    ASSERT_TRUE(ready("RemoveAdUI"));
    ASSERT_TRUE(h->tap("RemoveAdUI/Panel/MoreBtn"));
    ASSERT_TRUE(h->runUntil([&] { return isOpen("ShopUI"); }, 3));
    EXPECT_FALSE(isOpen("RemoveAdUI"));
    EXPECT_EQ(Quorrel::LogicMng::Instance().ShopLogic.NowShowListType, 1);
    // The event names the simple shop although the full list is shown at the end: it is sent
    // before the list type changes. Swapping those two steps would change what is reported.
    EXPECT_EQ(events["OpenSimpleShopUI"], 1) << "reported on the list it was left on";
    EXPECT_EQ(lastJson["OpenSimpleShopUI"].value("From", -1), 9);
}

}  // namespace
