/*
 * Covers the banner layer from its configuration to its place beside mediation. The unit lists
 * come from built-in settings that remote values may replace, and whether the banner list holds an
 * id decides which back-end AdMng makes. The later tests start a layer, or a HybridAd containing
 * one, over the simulated banner SDK and follow it through start, first banner and record fetches.
 * AppConfig keeps its lists once read, so tests that change the remote values have to reset it
 * before reading again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "foundation/config/AppConfig.h"
#include "monetization/AdMng.h"
#include "monetization/HybridAd.h"
#include "monetization/ISSDK.h"
#include "tests/monetization/BannerFixture.h"
#include "tests/support/AdTestSupport.h"

namespace {

using namespace bannertest;
using Vastrel::AppConfig;

class BannerLayer : public BannerTest {
  protected:
    // Reads a store's list straight from the engine settings, past AppConfig, as the yardstick for
    // what AppConfig returns.
    static std::vector<std::string> builtIn(const char* store) {
        std::vector<std::string> ids;
        for (const auto& id : engine::Settings::get(std::string("ads.banner.unitIds.") + store))
            ids.push_back(id);
        return ids;
    }
    // Returns the list by value, so the caller's copy does not depend on the configs that the next
    // call resets.
    static std::vector<std::string> gpUnitsAfter(const nlohmann::json& remote) {
        adtest::deliverRemote(remote);
        // The reset has to come between delivery and reading: without it, AppConfig would go on
        // returning the list it read before.
        AppConfig::ResetAdConfigsForTest();
        return AppConfig::AdMob().GP.BannerUnitIds;
    }
};

// Null and an empty list both count as a valid, empty replacement. A value of the wrong type
// leaves the built-in five in place, and one wrong element is enough: {A, 7} is refused as a whole
// and not cut down to A.
TEST_F(BannerLayer, RemoteListReplacesTheBuiltInOneWholeOrLeavesItStanding) {
    const auto five = builtIn("GP");
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(AppConfig::AdMob().GP.BannerUnitIds, five) << "no fetch";
    struct Case {
        const char* what;
        nlohmann::json remote;
        std::vector<std::string> units;
    };
    for (const Case& c : {
             Case{"two ids", {{"AdMobGPBannerUnitIds", {B, A}}}, {B, A}},
             Case{"key absent", {{"AdBannerLevel", 3}}, five},
             Case{"empty", {{"AdMobGPBannerUnitIds", nlohmann::json::array()}}, {}},
             Case{"null", {{"AdMobGPBannerUnitIds", nullptr}}, {}},
             Case{"not a list", {{"AdMobGPBannerUnitIds", "ca-app-pub-1/2"}}, five},
             Case{"not all strings", {{"AdMobGPBannerUnitIds", {A, 7}}}, five},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gpUnitsAfter(c.remote), c.units);
    }
    // The rows above delivered values for GP's key alone, so Apple still has its built-in list.
    EXPECT_EQ(AppConfig::AdMob().Apple.BannerUnitIds, builtIn("Apple")) << "each store reads its own key";
}

// The second delivery is read without a reset, so the list from the first read, A alone, still
// stands.
TEST_F(BannerLayer, ListIsReadOncePerProcess) {
    EXPECT_EQ(gpUnitsAfter({{"AdMobGPBannerUnitIds", {A}}}), std::vector<std::string>{A});
    adtest::deliverRemote({{"AdMobGPBannerUnitIds", {B, C}}});
    EXPECT_EQ(AppConfig::AdMob().GP.BannerUnitIds, std::vector<std::string>{A})
        << "a later fetch changes nothing";
}

// An empty banner list gives the plain ISSDK back-end and a single id is enough for HybridAd. The
// interstitial and rewarded lists are empty both times and play no part in the choice.
TEST_F(BannerLayer, BackEndFollowsWhetherTheBannerListHoldsAnId) {
    Vastrel::Ad::AdMobConfig config;
    EXPECT_NE(dynamic_cast<Vastrel::Ad::ISSDK*>(Vastrel::Ad::AdMng::CreateAd({}, config).get()), nullptr);
    config.BannerUnitIds = {A};
    EXPECT_NE(dynamic_cast<Vastrel::Ad::HybridAd*>(Vastrel::Ad::AdMng::CreateAd({}, config).get()), nullptr);
    EXPECT_TRUE(sim->calls.empty()) << "making a back-end calls no SDK";
}

TEST_F(BannerLayer, TestDevicesBeginWithTheSimulator) {
    for (const char* store : {"Apple", "GP", "Amazon"}) {
        SCOPED_TRACE(store);
        // The fixture is rebuilt for each store, so the device ids read below come from this
        // store's Init and not from the one before.
        TearDown();
        SetUp();
        auto& configs = AppConfig::AdMob();
        const auto& config = std::string(store) == "Apple" ? configs.Apple
                             : std::string(store) == "GP"  ? configs.GP
                                                           : configs.Amazon;
        layer = std::make_unique<Vastrel::Ad::AdMob>(config);
        layer->Init(true, false, false, "p1");
        ASSERT_FALSE(sim->testDeviceIds.empty());
        EXPECT_EQ(sim->testDeviceIds.front(), "SIMULATOR");
        EXPECT_EQ(sim->testDeviceIds.size(), std::string(store) == "Amazon" ? 4u : 6u);
        EXPECT_TRUE(sim->pauseOnBackground);
    }
}

// A banner asked for too early is remembered in isShowing and appears once the SDK has started and
// a unit has loaded. Full-screen requests are not kept: they answer false at once.
TEST_F(BannerLayer, BeforeTheSdkHasStartedNothingLoadsAndABannerWantedShowsAtTheFirstLoad) {
    // Leaves the start unanswered until completeInit below.
    sim->control.initSeconds.reset();
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}, {C, Answer::fill()}};
    Vastrel::Ad::AdMobConfig config;
    config.BannerUnitIds = {A, B, C};
    config.InterstitialUnitIds = {A};
    config.RewardedUnitIds = {B};
    layer = std::make_unique<Vastrel::Ad::AdMob>(config);
    // True even before Init is called, so this value does not tell whether the SDK has started.
    EXPECT_TRUE(layer->IsInit());
    EXPECT_TRUE(sim->calls.empty());
    layer->Init(true, true, true, "p1");
    EXPECT_TRUE(layer->IsInit());
    layer->ShowBanner();
    h->step(30);
    EXPECT_TRUE(mng().isShowing);
    EXPECT_TRUE(mng().ads.empty());
    // The layer answers with an empty list here, not with no list at all; the comparison would
    // fail on an empty optional.
    EXPECT_EQ(layer->FetchAndResetRecords(), std::vector<Vastrel::Ad::BannerRecord>{});
    auto interstitial = layer->ShowInterstitial();
    auto rewarded = layer->ShowRewarded();
    // No frame is stepped after the two requests, so both must already be finished when they are
    // returned.
    ASSERT_TRUE(interstitial.done() && rewarded.done());
    EXPECT_FALSE(interstitial.result());
    EXPECT_FALSE(rewarded.result());
    EXPECT_FALSE(layer->IsRewardedAvailable());

    sim->completeInit();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    EXPECT_EQ(records(), std::vector<std::string>{"level_1"});
}

// The first fetch takes the one record away and hands it over. The refresh afterwards makes a new
// record, which goes to the next fetch and leaves the list already handed out at one entry.
TEST_F(BannerLayer, FetchedRecordsBelongToTheCallerAndTheNextFetchIsEmpty) {
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}};
    start({A, B});
    layer->ShowBanner();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    auto first = layer->FetchAndResetRecords();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ((*first)[0].AdUnitId, A);
    EXPECT_EQ((*first)[0].LevelName, "level_1");
    EXPECT_EQ(layer->FetchAndResetRecords(), std::vector<Vastrel::Ad::BannerRecord>{});

    sim->refresh(A, true);
    h->step(2);
    EXPECT_EQ(first->size(), 1u) << "a fetched list is never changed afterwards";
    EXPECT_EQ(layer->FetchAndResetRecords()->size(), 1u);
}

// Init asks for all three ad kinds, and HybridAd splits them: the banner comes from the layer and
// the rest from mediation. Units B and C are configured on the layer as well, so the zero load
// counts show that their kinds were switched off there, not that no unit was available.
TEST_F(BannerLayer, HybridStartsMediationWithoutBannerAndTheLayerWithBannersOnly) {
    auto mediation = sdk::MediationSimulation::install();
    mediation->control.fill = true;
    mediation->control.seconds = 0;
    mediation->control.outcome = adtest::Outcome::Complete;
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}, {C, Answer::fill()}};
    Vastrel::Ad::AdMobConfig config;
    config.BannerUnitIds = {A};
    config.InterstitialUnitIds = {B};
    config.RewardedUnitIds = {C};
    Vastrel::Ad::HybridAd hybrid({}, config);
    hybrid.Init(true, true, true, "p7");
    EXPECT_EQ(mediation->userId, "p7");
    EXPECT_TRUE(mediation->started);
    h->step(3);
    hybrid.ShowBanner();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    EXPECT_EQ(adtest::count(*mediation, "loadBanner"), 0);
    EXPECT_EQ(std::count(sim->calls.begin(), sim->calls.end(), "loadInterstitial " + B), 0);
    EXPECT_EQ(std::count(sim->calls.begin(), sim->calls.end(), "loadRewarded " + C), 0);
    EXPECT_FALSE(hybrid.IsHighValueRewardedAvailable());
    // The interstitial is awaited first, since a request made before mediation has loaded one
    // would not lead to a show.
    ASSERT_TRUE(h->runUntil([&] { return mediation->interstitialLoaded(); }, 1));
    auto shown = hybrid.ShowInterstitial();
    ASSERT_TRUE(h->runUntil([&] { return shown.done(); }, 2));
    EXPECT_EQ(adtest::count(*mediation, "showInterstitial"), 1) << "interstitials come from mediation";
    EXPECT_EQ(hybrid.FetchAndResetRecords()->size(), 1u) << "records come from the banner layer";
    // The frame after HideBanner lets the hidden view take effect before the screen is read.
    hybrid.HideBanner();
    h->step();
    EXPECT_EQ(onScreen(), "");
}

}  // namespace
