/*
 * Checks the mediation back-end ISSDK, and the AdMng facade above it, against a simulated SDK. A
 * test sets the simulator's controls (whether loads fill, how fast, at what revenue, and how a
 * show ends), starts a back-end and steps frames, because loads and callbacks arrive over time.
 * Shows are awaited as tasks that end in true or false, and the simulator's call log tells what
 * was really asked of the SDK. The AdFacade tests use the same fixture but create or reach the
 * back-end through AdMng.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "monetization/AdMng.h"
#include "monetization/ISSDK.h"
#include "tests/support/AdTestSupport.h"
#include "tests/ui/HomeFixture.h"

namespace {

using Vastrel::Ad::AdMng;
using Vastrel::Ad::ISInterstitial;
using Vastrel::Ad::ISSDK;

/// A mediation back-end of its own over a fresh local SDK whose loads fill after
/// `seconds` (0: on the next frame).
class MediationAds : public hometest::HomeTest {
  protected:
    // The simulation is installed anew for each test, so call counts and subscribers start at
    // zero. Its controls are set here, before a test starts a back-end that reads them.
    void SetUp() override {
        HomeTest::SetUp();
        ads = sdk::MediationSimulation::install();
        ads->control.fill = true;
        ads->control.seconds = 0;
        ads->control.outcome = adtest::Outcome::Complete;
    }
    // Banners are off unless a test asks for them; the other two formats are always on. The caller
    // owns the back-end and has to keep it alive while it awaits a show.
    std::unique_ptr<ISSDK> start(bool banner = false) {
        auto back = std::make_unique<ISSDK>(Vastrel::Ad::ISConfig{});
        back->Init(banner, true, true, "p1");
        return back;
    }
    // Runs frames for up to 3 s until the show ends. A show that never ends gives nullopt, which
    // equals neither true nor false, so a plain comparison with either one fails instead of
    // hanging the test.
    template <class Show>
    std::optional<bool> await(Show&& show) {
        if (!h->runUntil([&] { return show.done(); }, 3)) return std::nullopt;
        return show.result();
    }
    int loads() const { return adtest::count(*ads, "loadInterstitial"); }

    std::shared_ptr<sdk::MediationSimulation> ads;
};

TEST_F(MediationAds, ShowRightAfterInitIsFalseAndTheFirstLoadFollows) {
    auto back = start();
    // Nothing is loaded yet, so the show ends as false by itself instead of waiting for the load
    // to come.
    EXPECT_EQ(await(back->ShowInterstitial()), false);
    EXPECT_EQ(loads(), 0) << "the first load starts on a later frame";
    h->step();
    EXPECT_EQ(loads(), 1);
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    EXPECT_EQ(await(back->ShowInterstitial()), true);
}

TEST_F(MediationAds, FailedLoadLosesOneRequestAndTheNextLoadComesOneSecondLater) {
    ads->control.fill = false;
    auto back = start();
    // CanLoad turning true again after one load is the sign that the failure has been handled and
    // the request given up.
    ASSERT_TRUE(h->runUntil([&] { return loads() == 1 && back->interstitial->CanLoad(); }, 1));
    ads->control.fill = true;
    // The new fill setting only helps the next load; at this moment there is still nothing to
    // show.
    EXPECT_EQ(await(back->ShowInterstitial()), false);
    // 54 frames are 0.9 s and 12 more make 66 frames, or 1.1 s, so the two checks close in on the
    // pause of one second from both sides.
    h->step(54);
    EXPECT_EQ(loads(), 1) << "0.9 s later";
    h->step(12);
    EXPECT_EQ(loads(), 2) << "1.1 s later";
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    EXPECT_EQ(await(back->ShowInterstitial()), true);
}

TEST_F(MediationAds, FailedShowIsNoShowAndTheNextLoadStillFollows) {
    auto back = start();
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    ads->control.outcome = adtest::Outcome::ShowFailed;
    EXPECT_EQ(await(back->ShowInterstitial()), false);
    // The status has to leave Showing after a failed show, or the unit would count as busy and the
    // next show would be refused.
    EXPECT_EQ(back->interstitial->status, ISInterstitial::Status::None);
    // The limit of 1.2 s allows for the one second pause before a load, plus a few frames.
    ASSERT_TRUE(h->runUntil([&] { return loads() == 2; }, 1.2));
}

TEST_F(MediationAds, SecondShowWhileOneRunsIsFalse) {
    auto back = start();
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    // The first show is kept unfinished on purpose. The second must end as false without touching
    // it, and the first must still end as true.
    auto first = back->ShowInterstitial();
    EXPECT_EQ(back->interstitial->status, ISInterstitial::Status::Showing);
    EXPECT_EQ(await(back->ShowInterstitial()), false);
    EXPECT_EQ(await(std::move(first)), true);
}

TEST_F(MediationAds, RewardedVideoEarnsOnlyWhenTheRewardCameBeforeTheClose) {
    const std::pair<adtest::Outcome, bool> cases[] = {
        {adtest::Outcome::Complete, true},
        {adtest::Outcome::Skip, false},
        {adtest::Outcome::RewardAfterClose, false},
        {adtest::Outcome::ShowFailed, false},
    };
    auto back = start();
    for (const auto& [outcome, earned] : cases) {
        SCOPED_TRACE(static_cast<int>(outcome));
        ads->control.outcome = outcome;
        // Availability is set again for each case, so that no case depends on what the show before
        // it left behind.
        ads->setRewardedAvailable(true);
        EXPECT_TRUE(back->IsRewardedAvailable());
        EXPECT_EQ(await(back->ShowRewarded()), earned);
        // These frames let a reward that comes after the close arrive within its own case;
        // otherwise it could be credited to the next one.
        h->step(5);
    }
    ads->setRewardedAvailable(false);
    EXPECT_EQ(await(back->ShowRewarded()), false) << "nothing ready: no show asked for";
    // The four cases made four SDK calls, and the request with nothing available added none.
    EXPECT_EQ(adtest::count(*ads, "showRewardedVideo"), 4);
}

TEST_F(MediationAds, RevenuesReadTheirStartValuesUntilTheFirstCallback) {
    ads->control.revenue = std::nullopt;
    auto back = start();
    // The start values differ: -1.0 for the video and 0.0 for the interstitial. Once a callback
    // has come without a revenue, both read nullopt, so "not yet known" and "reported as unknown"
    // stay apart.
    EXPECT_EQ(back->rewarded->Revenue(), -1.0);
    EXPECT_EQ(back->interstitial->Revenue(), 0.0);
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    ads->setRewardedAvailable(true);
    h->step();
    EXPECT_EQ(back->interstitial->Revenue(), std::nullopt);
    EXPECT_EQ(back->rewarded->Revenue(), std::nullopt);
    EXPECT_EQ(back->interstitial->AdNetwork(), "netA");
}

TEST_F(MediationAds, StartHandsTheSdkItsIdAndKeyAndWithoutBannersSubscribesNone) {
    Vastrel::Ad::ISConfig config;
    config.AppKey = "6e7f8a9b0";
    config.IsDebug = true;
    ISSDK back(config);
    back.Init(false, true, true, "p1");
    EXPECT_EQ(ads->userId, "p1");
    EXPECT_EQ(ads->appKey, "6e7f8a9b0");
    EXPECT_EQ(adtest::count(*ads, "setMetaData is_test_suite=enable"), 1);
    EXPECT_EQ(ads->bannerLoaded.subscribers(), 0u);
    EXPECT_EQ(ads->bannerLoadFailed.subscribers(), 0u);
    EXPECT_EQ(ads->interstitialReady.subscribers(), 1u);
    EXPECT_EQ(ads->rewardedRewarded.subscribers(), 1u);
    EXPECT_EQ(adtest::count(*ads, "loadBanner"), 0);

    // The back-end is not called directly here: it learns of the move to the background from the
    // track event and passes the pause on to the SDK.
    Vastrel::Track::EnterBackgroundTrackEvent background;
    background.Trigger();
    EXPECT_TRUE(ads->paused);
}

struct StandInCase {
    const char* name;
    std::string network;
    // An empty interstitial revenue means that the SDK reported none. The video's is also empty in
    // the cases where no video is ready.
    std::optional<double> interstitialRevenue, videoRevenue;
    bool videoReady;
    const char* shows;  // the SDK call the request makes, if any
};

// The interstitial takes the video's place only if its network is not "admob" and it pays strictly
// more: 0.5 against 0.1 shows it, 0.3 against 0.3 keeps the video. An unknown revenue loses to a
// ready video. With no video ready, an interstitial from "netA" is shown even at 0.1, while one
// from "admob" leaves nothing to show.
TEST_F(MediationAds, InterstitialStandsInForAVideoOnlyWhenAllowedAndPayingBetter) {
    const StandInCase cases[] = {
        {"admob pays more", "admob", 0.9, 0.1, true, "showRewardedVideo"},
        {"admob alone", "admob", 0.9, std::nullopt, false, nullptr},
        {"pays more", "netA", 0.5, 0.1, true, "showInterstitial"},
        {"equal revenues", "netA", 0.3, 0.3, true, "showRewardedVideo"},
        {"revenue unknown", "netA", std::nullopt, 0.3, true, "showRewardedVideo"},
        {"no video ready", "netA", 0.1, std::nullopt, false, "showInterstitial"},
    };
    for (const StandInCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulation per case keeps the counts of SDK calls below from adding up over the
        // cases.
        ads = sdk::MediationSimulation::install();
        ads->control.fill = true;
        ads->control.seconds = 0;
        ads->control.outcome = adtest::Outcome::Complete;
        ads->control.network = c.network;
        // The one revenue control serves both formats and is read when a callback fires. It
        // therefore holds the interstitial's value until that ad is loaded and is changed to the
        // video's only afterwards; setting both at the start would give the two ads the same
        // revenue.
        ads->control.revenue = c.interstitialRevenue;
        auto back = start();
        back->IsInterstitialOrRV(true);
        ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
        ads->control.revenue = c.videoRevenue;
        ads->setRewardedAvailable(c.videoReady);
        h->step();
        back->IsInterstitialOrRV(false);
        EXPECT_EQ(back->IsRewardedAvailable(), c.videoReady) << "the mode off ignores the interstitial";
        back->IsInterstitialOrRV(true);
        // With the mode on, a loaded interstitial counts as an available video unless it comes
        // from "admob". "no video ready" is thus available through netA, and "admob alone" is not.
        EXPECT_EQ(back->IsRewardedAvailable(), c.videoReady || c.network != "admob");
        auto show = back->ShowRewarded();
        // The SDK calls are counted before another frame passes, so the choice between the two
        // formats must be made within ShowRewarded itself.
        const int asked = adtest::count(*ads, "showInterstitial") + adtest::count(*ads, "showRewardedVideo");
        EXPECT_EQ(asked, c.shows ? 1 : 0);
        if (c.shows) {
            EXPECT_EQ(adtest::count(*ads, c.shows), 1);
        }
        EXPECT_EQ(await(std::move(show)).value_or(true), c.shows != nullptr);
    }
}

TEST_F(MediationAds, EveryBannerShowLoadsANewOneAndHideDestroysIt) {
    auto back = start(true);
    back->ShowBanner();
    h->step(2);
    EXPECT_TRUE(ads->bannerShown());
    // A second show without a hide in between must still load a new banner. It calls no
    // destroyBanner of its own, as the count after the hide is 1.
    back->ShowBanner();
    EXPECT_EQ(adtest::count(*ads, "loadBanner"), 2);
    h->step(2);
    EXPECT_TRUE(ads->bannerShown());
    back->HideBanner();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_EQ(adtest::count(*ads, "destroyBanner"), 1);
}

TEST_F(MediationAds, ThePanelCountsDownThenClosesAndAVideoCanBeSkipped) {
    // Without a preset outcome the simulator leaves the ending to its panel, so the taps below
    // decide how each show ends.
    ads->control.outcome = std::nullopt;
    auto back = start();
    ASSERT_TRUE(h->runUntil([&] { return back->interstitial->IsLoaded(); }, 1));
    auto interstitial = back->ShowInterstitial();
    h->step(2);
    ASSERT_TRUE(ads->panelOpen());
    EXPECT_EQ(text("AdPanel/Badge/Kind"), "AD");
    EXPECT_EQ(text("AdPanel/Screen/Network"), "netA");
    EXPECT_EQ(text("AdPanel/Countdown"), "3");
    EXPECT_FALSE(h->find("AdPanel/CloseBtn")->activeSelf());
    // Screenshots are written only when the variable names a directory; the checks are the same
    // either way.
    if (const char* dir = std::getenv("QUORREL_SCREENSHOTS"))
        h->screenshot(std::string(dir) + "/AdPanel.png");
    // The countdown starts at 3 and the close button stays hidden while it runs, so three seconds
    // of frames must pass before the tap can work.
    h->step(3 * 60);
    ASSERT_TRUE(h->tap("AdPanel/CloseBtn"));
    EXPECT_EQ(await(std::move(interstitial)), true);

    ads->setRewardedAvailable(true);
    auto skipped = back->ShowRewarded();
    h->step(2);
    // Skipping closes the video before its reward is earned, so the show ends as false.
    ASSERT_TRUE(h->tap("AdPanel/SkipBtn"));
    EXPECT_EQ(await(std::move(skipped)), false);

    ads->setRewardedAvailable(true);
    auto watched = back->ShowRewarded();
    // Five seconds of frames let the video run to its end. The reward is then already earned when
    // the panel is closed, so the show ends as true.
    h->step(5 * 60 + 2);
    EXPECT_EQ(text("AdPanel/Status"), "Reward earned");
    if (const char* dir = std::getenv("QUORREL_SCREENSHOTS"))
        h->screenshot(std::string(dir) + "/AdPanelRewarded.png");
    ASSERT_TRUE(h->tap("AdPanel/CloseBtn"));
    EXPECT_EQ(await(std::move(watched)), true);
}

using AdFacade = MediationAds;

TEST_F(AdFacade, TheMediationBackEndServesWithoutBannerIdsAndRecordsNothing) {
    // An empty list of banner ids makes CreateAd choose ISSDK. The records are fetched twice
    // because the call also resets them, and the answer must be nullopt both times.
    auto made = AdMng::CreateAd({}, Vastrel::Ad::AdMobConfig{});
    EXPECT_NE(dynamic_cast<ISSDK*>(made.get()), nullptr);
    EXPECT_FALSE(made->IsHighValueRewardedAvailable());
    EXPECT_EQ(made->FetchAndResetRecords(), std::nullopt);
    EXPECT_EQ(made->FetchAndResetRecords(), std::nullopt);
}

TEST_F(AdFacade, OneFacadeAndOneSubscriberPerCallbackAcrossRestarts) {
    AdMng* before = &AdMng::Instance();
    // A type without listeners may be absent from the counts, so it reads as 0 here.
    auto listeners = [](const char* type) {
        const auto counts = Vastrel::Track::TrackEventMng::Instance().ListenerCounts();
        return counts.count(type) ? counts.at(type) : 0u;
    };
    // Other parts may already listen to these events, so the counts before the first Init serve as
    // the base and only the difference is checked.
    const size_t foreground = listeners("EnterForeground"), background = listeners("EnterBackground");
    // Each Init replaces the back-end. The counts of one below hold only if the old back-end gives
    // up its subscriptions; otherwise three runs would leave three, and every callback would be
    // handled three times.
    for (int run = 0; run < 3; ++run) AdMng::Instance().Init("p1", {}, {});
    EXPECT_EQ(&AdMng::Instance(), before);
    EXPECT_EQ(ads->interstitialReady.subscribers(), 1u);
    EXPECT_EQ(ads->interstitialShowFailed.subscribers(), 1u);
    EXPECT_EQ(ads->rewardedClosed.subscribers(), 1u);
    // Unlike start() with its default, Init of the facade turns banners on, so there is a banner
    // subscriber here.
    EXPECT_EQ(ads->bannerLoaded.subscribers(), 1u);
    EXPECT_EQ(listeners("EnterForeground"), foreground + 1);
    EXPECT_EQ(listeners("EnterBackground"), background + 1);
    h->step(3);
    EXPECT_EQ(adtest::count(*ads, "loadInterstitial"), 1) << "the replaced back-ends load nothing";
}

TEST_F(AdFacade, ForwardsWithItsLogLinesAndSwitchesTheStandInMode) {
    AdMng::Instance().Init("p1", {}, {});
    // Cleared after Init, so the lines found below come from the three calls that follow.
    engine::Log::clearMemory();
    AdMng::Instance().ShowBanner();
    AdMng::Instance().HideBanner();
    AdMng::Instance().RvSetInterstitialOrRV(true);
    std::string log;
    for (const auto& entry : engine::Log::memory()) log += entry.message + "\n";
    EXPECT_NE(log.find("AdMng ShowBanner"), std::string::npos);
    EXPECT_NE(log.find("AdMng HideBanner"), std::string::npos);
    EXPECT_NE(log.find("AdMng:RvSetInterstitialOrRV ISSDK True"), std::string::npos);
    // The log line alone would not prove the switch, so the mode is read back from the back-end
    // itself.
    EXPECT_TRUE(dynamic_cast<ISSDK*>(AdMng::Instance().ad.get())->IsInterstitialOrRV());
}

}  // namespace
