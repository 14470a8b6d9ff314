/*
 * Runs AdMng's Init a second time with two banner units and checks that the second ad layer fully
 * replaces the first. One test restarts after a banner is on screen, the other before the SDK has
 * answered its start. Both go through initAds for the two starts, then read the simulated SDK's
 * views, strips and calls, and in one case the log, for leftovers of the first layer.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "monetization/AdMng.h"
#include "monetization/HybridAd.h"
#include "sdk/ads/MediationSimulation.h"
#include "tests/monetization/BannerFixture.h"

namespace {

using namespace bannertest;
using Vastrel::Ad::AdMng;

class AdBackEndRestart : public BannerTest {
  protected:
    void initAds() {
        Vastrel::Ad::AdMobConfig config;
        config.BannerUnitIds = {A, B};
        AdMng::Instance().Init("p1", {}, config);
    }
    // Counts log entries whose whole message equals the line; a message that merely contains it
    // does not count.
    static int logged(const std::string& line) {
        const auto log = engine::Log::memory();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const engine::LogEntry& e) { return e.message == line; }));
    }
};

TEST_F(AdBackEndRestart, ReplacedBannerLayerTakesItsStripLoopsAndViewsWithIt) {
    auto mediation = sdk::MediationSimulation::install();
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}};
    initAds();
    ASSERT_NE(dynamic_cast<Vastrel::Ad::HybridAd*>(AdMng::Instance().ad.get()), nullptr);
    AdMng::Instance().ShowBanner();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    // Destroyed views stay in this list, so the new layer's A and B later bring it to before + 2.
    const auto before = sim->views().size();
    const auto subscribers = mediation->interstitialReady.subscribers();

    initAds();
    for (const auto& v : sim->views()) EXPECT_TRUE(v.destroyed) << v.unitId;
    EXPECT_EQ(sim->strips(), 0) << "no old strip stays";
    EXPECT_EQ(mediation->interstitialReady.subscribers(), subscribers)
        << "the old mediation member unsubscribed";

    AdMng::Instance().ShowBanner();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    EXPECT_EQ(sim->views().size(), before + 2);
    EXPECT_EQ(sim->strips(), 1);
    EXPECT_EQ(AdMng::Instance().FetchAndResetRecords()->size(), 1u) << "the new layer's records alone";

    // Earlier lines are dropped so that the count covers just the 61 seconds stepped next, at 60
    // frames a second. A loop left over from the first layer would log a second reload.
    engine::Log::clearMemory();
    h->step(61 * 60);
    EXPECT_EQ(logged("Banner auto reload"), 1) << "one reload loop runs";
    EXPECT_EQ(sim->strips(), 1);
}

TEST_F(AdBackEndRestart, LayerReplacedBeforeItsSdkStartedStartsNothing) {
    // With no start time set, the SDK stays unstarted until completeInit, which lets both Init
    // calls come before its answer.
    sim->control.initSeconds.reset();
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}};
    initAds();
    initAds();
    sim->completeInit();
    h->step(3);
    EXPECT_EQ(std::count(sim->calls.begin(), sim->calls.end(), "createBannerView " + A), 1)
        << "the SDK answers both; only the layer that stays starts its waterfall";
}

}  // namespace
