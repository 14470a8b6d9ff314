/*
 * Drives the banner SDK's interstitial and rewarded managers with banners switched off. Each test
 * sets the simulated SDK's answer per unit, starts the layer through startFullScreen, waits for
 * the loads and asks the layer for a show. The results are read from the awaited answer, the
 * unit's status and the SDK's call list, which shows which unit was really used. The answers must
 * be set before the start, because loading begins as soon as the SDK is up.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "monetization/AdMobInterstitialMng.h"
#include "monetization/AdMobRewardedMng.h"
#include "tests/monetization/BannerFixture.h"

namespace {

using namespace bannertest;
using Vastrel::Ad::AdMobInterstitial;
using Vastrel::Ad::AdMobRewarded;

/// The banner SDK's interstitial and rewarded waterfalls over units of their own.
class AdWaterfalls : public BannerTest {
  protected:
    // Both lists are read again below to know how many units to wait for, so the layer is given
    // config without moving from it.
    void startFullScreen(std::vector<std::string> interstitials, std::vector<std::string> rewarded) {
        Vastrel::Ad::AdMobConfig config;
        config.InterstitialUnitIds = std::move(interstitials);
        config.RewardedUnitIds = std::move(rewarded);
        layer = std::make_unique<Vastrel::Ad::AdMob>(config);
        layer->Init(false, true, true, "p1");
        // The units come once the SDK has started.
        const size_t units = config.InterstitialUnitIds.size() + config.RewardedUnitIds.size();
        // With two empty lists the expected number is 0 and the wait ends at once.
        ASSERT_TRUE(h->runUntil(
            [&] { return layer->interstitialMng->ads.size() + layer->rewardedMng->ads.size() == units; }, 1));
    }
    // Gives the show's answer, or no value if it does not finish in time. An empty optional equals
    // neither true nor false, so a show that hangs fails the comparison whichever answer the test
    // expects.
    template <class Show>
    std::optional<bool> await(Show&& show) {
        if (!h->runUntil([&] { return show.done(); }, 3)) return std::nullopt;
        return show.result();
    }
    // Counts exact entries of the form "show <unit>", so a call for another unit is not included.
    int calls(const std::string& call) const {
        return static_cast<int>(std::count(sim->calls.begin(), sim->calls.end(), call));
    }
    std::shared_ptr<AdMobRewarded> rewarded(size_t i) { return layer->rewardedMng->ads.at(i); }
};

TEST_F(AdWaterfalls, EmptyListsResolveFalseAndReportNothingLoaded) {
    startFullScreen({}, {});
    h->step(3);
    EXPECT_TRUE(layer->interstitialMng->ads.empty());
    EXPECT_TRUE(layer->rewardedMng->ads.empty());
    EXPECT_EQ(await(layer->ShowInterstitial()), false);
    EXPECT_EQ(await(layer->ShowRewarded()), false);
    EXPECT_FALSE(layer->IsRewardedAvailable());
    EXPECT_FALSE(layer->IsHighValueRewardedAvailable());
}

// A, the first unit, fails and B fills. A rewarded ad is then available but not a high-value one,
// and the show goes to B without trying A.
TEST_F(AdWaterfalls, RewardedShowsTheBestLoadedUnitAndHighValueMeansTheFirst) {
    sim->control.units = {{A, Answer::fail()}, {B, Answer::fill()}};
    startFullScreen({}, {A, B});
    ASSERT_TRUE(h->runUntil([&] { return rewarded(1)->IsLoaded(); }, 1));
    EXPECT_TRUE(layer->IsRewardedAvailable());
    EXPECT_FALSE(layer->IsHighValueRewardedAvailable());
    EXPECT_EQ(await(layer->ShowRewarded()), true);
    EXPECT_EQ(calls("show " + B), 1);
    EXPECT_EQ(calls("show " + A), 0);
}

// The reward alone decides the answer: paid without reward is false, reward without paid is true.
// In all three cases the unit is back at None afterwards.
TEST_F(AdWaterfalls, TheRewardFollowsTheRewardActionNotThePaidEvent) {
    struct Case {
        bool paid, reward, earned;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, true}, Case{true, true, true}}) {
        SCOPED_TRACE(std::string("paid ") + (c.paid ? "yes" : "no") + ", reward " +
                     (c.reward ? "yes" : "no"));
        // Each case needs an SDK and call list of its own, so the fixture is rebuilt inside the
        // loop. The one made before the test body is discarded on the first pass.
        TearDown();
        SetUp();
        sim->control.units = {{A, Answer::fill()}};
        sim->control.show = {true, c.paid, c.reward};
        startFullScreen({}, {A});
        ASSERT_TRUE(h->runUntil([&] { return rewarded(0)->IsLoaded(); }, 1));
        EXPECT_EQ(await(layer->ShowRewarded()), c.earned);
        EXPECT_EQ(rewarded(0)->status, AdMobRewarded::Status::None);
    }
}

// At 60 frames a second, 54 frames make 0.9 s and 12 more make 1.1 s, so the second load has to
// fall between the two checks.
TEST_F(AdWaterfalls, InterstitialThatFailsToOpenIsNoShowAndLoadsAgainASecondLater) {
    sim->control.units = {{A, Answer::fill()}};
    sim->control.show.opens = false;
    startFullScreen({A}, {});
    // This reference is used again after the reload, so it relies on the manager loading the same
    // unit object anew and keeping it in its list.
    auto& unit = *layer->interstitialMng->ads.at(0);
    ASSERT_TRUE(h->runUntil([&] { return unit.IsLoaded(); }, 1));
    EXPECT_EQ(calls("loadInterstitial " + A), 1);
    EXPECT_EQ(await(layer->ShowInterstitial()), false);
    EXPECT_EQ(unit.status, AdMobInterstitial::Status::None);
    h->step(54);
    EXPECT_EQ(calls("loadInterstitial " + A), 1) << "0.9 s later";
    h->step(12);
    EXPECT_EQ(calls("loadInterstitial " + A), 2) << "1.1 s later";

    sim->control.show.opens = true;
    ASSERT_TRUE(h->runUntil([&] { return unit.IsLoaded(); }, 1));
    EXPECT_EQ(await(layer->ShowInterstitial()), true);
}

// The three requests are made with no frame between them. Two find a loaded unit each and the
// third finds none left, so it answers false instead of waiting or showing a busy unit twice.
TEST_F(AdWaterfalls, SecondShowWhileOneRunsTakesAnotherLoadedUnitOrNone) {
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}};
    startFullScreen({A, B}, {});
    auto& ads = layer->interstitialMng->ads;
    ASSERT_TRUE(h->runUntil([&] { return ads[0]->IsLoaded() && ads[1]->IsLoaded(); }, 1));
    auto first = layer->ShowInterstitial();
    auto second = layer->ShowInterstitial();
    auto third = layer->ShowInterstitial();
    EXPECT_EQ(await(third), false);
    EXPECT_EQ(await(first), true);
    EXPECT_EQ(await(second), true);
    EXPECT_EQ(calls("show " + A), 1);
    EXPECT_EQ(calls("show " + B), 1);
}

// With nothing to act on, the unit stays at Loading; the error entry in the log is the visible
// trace of the answer.
TEST_F(AdWaterfalls, LoadWithNeitherAdNorErrorIsLoggedAndLeavesTheUnitAsItWas) {
    sim->control.units = {{A, Answer::neither()}};
    startFullScreen({}, {A});
    h->step(5);
    EXPECT_EQ(rewarded(0)->status, AdMobRewarded::Status::Loading);
    const auto log = engine::Log::memory();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error &&
               e.message == "Unexpected error: Rewarded load event fired with null ad and null error.";
    }));
}

}  // namespace
