/*
 * Checks the rules that decide whether an interstitial or rewarded video may show, and what a
 * finished video counts and pays. Requests go through AdLogic to AdMng and a simulated mediation
 * SDK, whose control fields choose how the show ends. Shows finish some frames later, so the
 * helpers step the harness until the answer is in. Several tests write the player's level,
 * payments and watch counters straight into the shared data singletons and then read the rule's
 * verdict, the reason it stored or the events raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/AdLogic.h"
#include "sdk/device/Haptics.h"
#include "tests/support/AdTestSupport.h"
#include "tests/ui/HomeFixture.h"

namespace {

using Quorrel::InterstitialAdFrom;
using Quorrel::InterstitialNotShowReason;
using Quorrel::RewardedAdFrom;

/// The ad rules over the local mediation SDK, filling every load within two frames, with a
/// recording haptics service.
class AdRules : public hometest::HomeTest {
  protected:
    // The order matters: the base fixture comes first, and the SDK's answers are chosen before
    // Init starts the loading, so the first ads already follow them. The three frames at the end
    // cover the two a fill takes.
    void SetUp() override {
        HomeTest::SetUp();
        haptics = std::make_shared<sdk::HapticsRecorder>();
        sdk::Haptics::setCurrent(haptics);
        ads = sdk::MediationSimulation::install();
        ads->control.fill = true;
        ads->control.seconds = 0;
        ads->control.outcome = adtest::Outcome::Complete;
        Vastrel::Ad::AdMng::Instance().Init("test-player", {}, {});
        spy.attach();
        h->step(3);
    }
    // The recorder is taken out of the global haptics slot before the base fixture is torn down,
    // so it does not carry over into a later test.
    void TearDown() override {
        sdk::Haptics::setCurrent(nullptr);
        HomeTest::TearDown();
    }
    static Quorrel::AdLogic& rules() { return Quorrel::LogicMng::Instance().AdLogic; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }
    /// Asks for an interstitial and steps until the answer.
    bool interstitial(InterstitialAdFrom from = InterstitialAdFrom::LevelSucc) {
        auto show = rules().ShowInterstitial(from);
        // An EXPECT does not leave the function, so a request that never ends still reaches the
        // return below. The done() test there keeps result() from being read on an unfinished show
        // and answers false.
        EXPECT_TRUE(h->runUntil([&] { return show.done(); }, 2));
        return show.done() && show.result();
    }
    bool rewarded(RewardedAdFrom from) {
        auto show = rules().ShowRewarded(from);
        EXPECT_TRUE(h->runUntil([&] { return show.done(); }, 2));
        return show.done() && show.result();
    }
    /// Waits for the next interstitial to fill.
    void refilled() {
        // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
        ASSERT_TRUE(h->runUntil(
            [&] { return Vastrel::Ad::AdMng::Instance().IsInit() && ads->interstitialLoaded(); }, 3));
        h->step();
    }
    // Formats a day in the form RVDateCounts keeps its dates: day(0) is today, day(1) yesterday.
    static std::string day(int back) {
        return Vastrel::DateTimeUtil::Now().AddDays(-back).ToString("yyyyMMdd");
    }

    std::shared_ptr<sdk::HapticsRecorder> haptics;
    std::shared_ptr<sdk::MediationSimulation> ads;
    adtest::InterstitialSpy spy;
};

// One request: level, online and removeAds are set up beforehand, shown and reason are the outcome
// expected.
struct GateCase {
    const char* name;
    int level;
    bool online, removeAds, shown;
    InterstitialNotShowReason reason;
};

// Levels 29 and 30 pin the level limit from both sides. The offline row is at level 5, where the
// level alone would refuse too, yet it expects NoNetWork: the network is asked before the level.
TEST_F(AdRules, InterstitialGatesInTheirOrder) {
    const GateCase cases[] = {
        {"level 29", 29, true, false, false, InterstitialNotShowReason::Level},
        {"level 30", 30, true, false, true, InterstitialNotShowReason::None},
        {"offline below the level", 5, false, false, false, InterstitialNotShowReason::NoNetWork},
        {"ads removed", 40, true, true, false, InterstitialNotShowReason::Remove},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        player().Level = c.level;
        player().SetIsRemoveAd(c.removeAds);
        h->platform().reach =
            c.online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable;
        // Without this the show in the level 30 row would start the interval, which could refuse a
        // later row for another reason.
        rules().lastShowInterstitialTime = 0;
        EXPECT_EQ(interstitial(), c.shown);
        EXPECT_EQ(rules().interstitialNotShowReason, c.reason);
        EXPECT_EQ(rules().IsInterstitialShowed, c.shown) << "the latest request, overwritten each time";
        refilled();
    }
    EXPECT_EQ(spy.requests.size(), 4u) << "every request raises its event";
    EXPECT_EQ(spy.shown, (std::vector<bool>{false, true, false, false}));
}

// Time from the first show: at 20 the request is refused, at 31 it gets past the interval. The
// refusal at 20 therefore stamped nothing, or just 11 would have passed. The failed show at 31
// does stamp, so the next request is refused although an ad is loaded again, and a further 31
// opens the gate.
TEST_F(AdRules, IntervalCountsFromEveryAttemptThatReachedTheSdk) {
    player().Level = 40;
    ASSERT_TRUE(interstitial());
    refilled();
    h->jump(20);
    EXPECT_FALSE(interstitial());
    EXPECT_EQ(rules().interstitialNotShowReason, InterstitialNotShowReason::Interval);
    h->jump(11);
    // A show the SDK could not carry out still stamps the interval.
    ads->control.outcome = adtest::Outcome::ShowFailed;
    EXPECT_FALSE(interstitial());
    EXPECT_EQ(rules().interstitialNotShowReason, InterstitialNotShowReason::NoFill);
    ads->control.outcome = adtest::Outcome::Complete;
    refilled();
    EXPECT_FALSE(interstitial());
    EXPECT_EQ(rules().interstitialNotShowReason, InterstitialNotShowReason::Interval);
    h->jump(31);
    EXPECT_TRUE(interstitial());
}

TEST_F(AdRules, FullScreenAdsReleaseTheHapticsUntilTheirShowEnds) {
    player().Level = 40;
    ads->setRewardedAvailable(true);
    h->step();
    auto show = rules().ShowInterstitial(InterstitialAdFrom::LevelSucc);
    // Read before any frame is stepped, so the release has to happen inside the ShowInterstitial
    // call itself and not at some later update.
    const bool releasedDuring = haptics->released;
    ASSERT_TRUE(h->runUntil([&] { return show.done(); }, 2));
    EXPECT_TRUE(releasedDuring);
    EXPECT_FALSE(haptics->released);
    ASSERT_TRUE(rewarded(RewardedAdFrom::Life));
    // Two shows, one of each kind, leave two whole release and initialize pairs. An extra release
    // or a second initialize for the same show would change the list.
    EXPECT_EQ(std::vector<std::string>(haptics->lifecycle.begin(), haptics->lifecycle.end()),
              (std::vector<std::string>{"release", "initialize", "release", "initialize"}));
}

// A player's level and payment record, with the number of rewarded videos a day that they should
// allow.
struct CapCase {
    const char* name;
    int level;
    int payNum;
    bool removeAds;
    float dollar;
    int cap;
};

// Each row tries both sides of its cap: at level 11 with no payment, 19 watched videos still allow
// one and 20 do not. One payment of 2.99 with ads removed keeps the ordinary 20, while a second
// payment, 4.98 in all, drops it to the payer's 3.
TEST_F(AdRules, DailyCapByLevelAndPayment) {
    loadTables();
    const CapCase cases[] = {
        {"level 10", 10, 0, false, 0, 0},
        {"level 11", 11, 0, false, 0, 20},
        {"level 100", 100, 0, false, 0, 30},
        {"level 5000", 5000, 0, false, 0, 50},
        {"a payer", 11, 1, false, 1.99f, 3},
        {"only the no-ads product at its price", 11, 1, true, 2.99f, 20},
        {"the no-ads product and more", 11, 2, true, 4.98f, 3},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        player().Level = c.level;
        player().SetIsBought(c.payNum > 0);
        player().SetIsRemoveAd(c.removeAds);
        auto& stat = Quorrel::DataMng::Instance().StatData;
        stat.PayNum = c.payNum;
        stat.Dollar = c.dollar;
        // The count holds for the day of this stamp. With another day's stamp it would read as
        // zero and the cap would never be reached.
        other().VideoRewardTime = Vastrel::DateTimeUtil::Now();
        other().VideoRewardCount = c.cap - 1;
        // A cap of 0 has no allowed side, so that row checks the refusal alone.
        if (c.cap > 0) {
            EXPECT_TRUE(rules().CanWatchRV());
        }
        other().VideoRewardCount = c.cap;
        EXPECT_FALSE(rules().CanWatchRV());
    }
}

TEST_F(AdRules, RemoteMapIsWalkedInItsOwnOrder) {
    // Read in name order ("100", "11", "5") every level from 5 on would get the cap of "5".
    adtest::deliverRemote({{"AdRewardedVideoLevelCountMap", R"({"5": 1, "11": 2, "100": 7})"}});
    // Every entry whose level has been reached overwrites the cap found so far. Level 50 takes 1
    // at "5", then 2 at "11", and does not reach "100"; level 4 reaches none and gets 0.
    const std::pair<int, int> cases[] = {{4, 0}, {5, 1}, {10, 1}, {11, 2}, {50, 2}, {150, 7}};
    for (const auto& [level, cap] : cases) EXPECT_EQ(rules().GetShowCountByLevel(level), cap) << level;
    adtest::deliverRemote({{"AdRewardedVideoLevelCountMap", R"({"100": 7, "11": 2})"}});
    EXPECT_EQ(rules().GetShowCountByLevel(150), 2) << "a later, lower entry wins";
}

// A stamp from yesterday makes the old count of 5 void, so the video added now makes it 1, not 6,
// and today gets an entry of its own behind yesterday's.
TEST_F(AdRules, CounterRollsOverAtMidnightEitherWayAndKeepsTheDays) {
    other().VideoRewardTime = Vastrel::DateTimeUtil::Now().AddDays(-1);
    other().VideoRewardCount = 5;
    other().RVDateCounts = {{day(1), 5}};
    rules().AddTodayWatchedCount();
    EXPECT_EQ(other().VideoRewardCount, 1);
    ASSERT_EQ(other().RVDateCounts.size(), 2u);
    EXPECT_EQ(other().RVDateCounts[0].Count, 5) << "yesterday's entry stays";
    EXPECT_EQ(other().RVDateCounts[1].Date, day(0));
    EXPECT_EQ(other().RVDateCounts[1].Count, 1);

    // A stamp two days ahead also belongs to another day, so its 9 videos do not count for today.
    other().VideoRewardTime = Vastrel::DateTimeUtil::Now().AddDays(2);  // the clock was set back
    other().VideoRewardCount = 9;
    EXPECT_EQ(rules().GetTodayWatchedCount(), 0);
}

// The sum is divided by the days that have an entry and the fraction is dropped: (5 + 2) / 2 is
// 3.5 and gives 3. An entry seven days back is already outside the window, and with no day left
// the answer is 0.
TEST_F(AdRules, SevenDayAverageOverDaysWithVideos) {
    other().RVDateCounts = {{day(1), 5}, {day(0), 2}};
    EXPECT_EQ(rules().CalcLast7DayWatchRVAverage(), 3);
    other().RVDateCounts = {{day(7), 9}, {day(30), 4}};
    EXPECT_EQ(rules().CalcLast7DayWatchRVAverage(), 0);
}

// Cash starts at 100 for each case, so LevelClear ends at 140. Life pays nothing but still raises
// the reward event with 0 cash, while DailyRewardDouble raises none, though its video counts
// towards the day like the others.
TEST_F(AdRules, RewardedVideoCountsAndPaysExceptWhereTheCallerPays) {
    struct Case {
        RewardedAdFrom from;
        int paid;
        bool rewardEvent;
    } cases[] = {
        {RewardedAdFrom::LevelClear, 40, true},
        {RewardedAdFrom::DCClear, 50, true},
        {RewardedAdFrom::Life, 0, true},
        {RewardedAdFrom::DailyRewardDouble, 0, false},
    };
    int rewards = 0, lastCash = -1, shows = 0;
    auto& bus = Vastrel::Track::TrackEventMng::Instance();
    bus.AddEventListener("RewardedAdReward",
                         Vastrel::Track::TrackListener::keyed(this, "reward", [&](auto& e) {
                             ++rewards;
                             lastCash = e.ToJson()["RewardCash"].template get<int>();
                         }));
    bus.AddEventListener("RewardedAd",
                         Vastrel::Track::TrackListener::keyed(this, "shown", [&](auto&) { ++shows; }));
    int count = 0;
    for (const auto& c : cases) {
        setWallet(5, 100);
        ads->setRewardedAvailable(true);
        h->step();
        const int before = rewards;
        ASSERT_TRUE(rewarded(c.from));
        EXPECT_EQ(player().Cash, 100 + c.paid);
        EXPECT_EQ(rewards - before, c.rewardEvent ? 1 : 0);
        // Without an event, lastCash still holds the value of the case before, so it says nothing
        // about this one.
        if (c.rewardEvent) {
            EXPECT_EQ(lastCash, c.paid);
        }
        EXPECT_EQ(other().VideoRewardCount, ++count);
    }
    // A skipped video pays nothing and leaves the day's count at 4, yet its show is still
    // reported, which makes five RewardedAd events.
    ads->control.outcome = adtest::Outcome::Skip;
    ads->setRewardedAvailable(true);
    h->step();
    setWallet(5, 100);
    EXPECT_FALSE(rewarded(RewardedAdFrom::LevelClear));
    EXPECT_EQ(player().Cash, 100);
    EXPECT_EQ(other().VideoRewardCount, count);
    EXPECT_EQ(shows, count + 1) << "every show raises RewardedAd";
}

}  // namespace
