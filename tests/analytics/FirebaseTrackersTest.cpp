/*
 * Tests the three Firebase trackers, which turn track events into logged events, user properties
 * and crash keys. A test usually brings the service up, attaches the trackers, empties the record,
 * then raises events and steps a few frames before comparing what the recorders got. Two tests
 * attach the trackers without a successful start behind them, to check the refused store and the
 * calls held during the check. Event values are partly read from the shared player and statistics
 * data, so tests set those before raising.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/FirebaseCrashlyticsTracker.h"
#include "analytics/FirebasePropertyTracker.h"
#include "analytics/FirebaseSDK.h"
#include "analytics/FirebaseTracker.h"
#include "engine/core/Log.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::DataMng;
using Quorrel::FirebaseSDK;
using Quorrel::LevelKind;
using Quorrel::PuzzleType;
using Quorrel::TrackHelper;
using Strings = std::vector<std::string>;

class FirebaseTrackers : public analyticstest::MobileAnalyticsTest {
  protected:
    void SetUp() override {
        MobileAnalyticsTest::SetUp();
        // Level 5 is both the prepared puzzle and the player's level, so winning it counts as a
        // first win.
        setLevels(levelRow(5, "1,1,1", "2,2,2"));
        DataMng::Instance().PlayerData.Level = 5;
    }
    /// The service started and the three trackers listening, with an empty record.
    void start() {
        auto init = FirebaseSDK::Init();
        harness->step(3);
        ASSERT_TRUE(init.done());
        listen();
        // Emptying the record is the last step, so the properties set by the start itself do not
        // show up in a test.
        sdk::AnalyticsRecord::clear();
    }
    // Separate from start() for tests that attach the trackers while the check is running or after
    // it was refused.
    void listen() {
        events.Init();
        properties.Init();
        crash.Init();
    }
    // StartLevel comes before the event, as the md5 and level expected in tests are those of the
    // running puzzle.
    void startLevel(PuzzleType type, int id) {
        play(type, id);
        TrackHelper::StartLevel(type == PuzzleType::DC ? LevelKind::DC : LevelKind::Regular);
        Quorrel::LevelStartTrackEvent e;
        e.Trigger();
    }
    static void raise(Vastrel::Track::TrackEvent&& e) { e.Trigger(); }

    /// {event, parameters} of the logged events, screen views included.
    static std::vector<std::pair<std::string, Json>> logged() {
        std::vector<std::pair<std::string, Json>> out;
        for (const auto& c : sdk::AnalyticsRecord::callsOf("mobile"))
            if (c.call == "logEvent") out.emplace_back(c.args["name"], c.args["parameters"]);
        return out;
    }
    static Strings loggedNames() {
        Strings out;
        for (const auto& [name, params] : logged()) out.push_back(name);
        return out;
    }
    static Strings crashKeys() {
        Strings out;
        // Reading the value as a string makes a number recorded as such throw, so the keys are
        // checked to be text.
        for (const auto& c : sdk::AnalyticsRecord::callsOf("crash"))
            out.push_back(c.args["key"].get<std::string>() + "=" + c.args["value"].get<std::string>());
        return out;
    }

    Quorrel::FirebaseTracker events;
    Quorrel::FirebasePropertyTracker properties;
    Quorrel::FirebaseCrashlyticsTracker crash;
};

TEST_F(FirebaseTrackers, AmazonSubscribesNoEventsAndNothingReachesTheServices) {
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::Amazon;
    auto init = FirebaseSDK::Init();
    auto& bus = Vastrel::Track::TrackEventMng::Instance();
    // Counted before and after listen(), as listeners of the fixture would blur an absolute
    // number.
    auto before = bus.ListenerCounts();
    listen();
    auto after = bus.ListenerCounts();
    for (const char* type : {"Screen", "AppOpen", "EnterForeground", "LevelStart", "LevelSucc", "LevelQuit"})
        EXPECT_EQ(after[type], before[type]) << type << ": the event and crash trackers stay off";
    EXPECT_EQ(after["PlayerInit"], before["PlayerInit"] + 1) << "the wrapper drops the property calls";
    raise(Quorrel::AppOpenTrackEvent());
    Vastrel::Track::ScreenTrackEvent screen;
    screen.Name = "MainUI";
    screen.Trigger();
    startLevel(PuzzleType::Regular, 5);
    raise(Quorrel::LevelUpTrackEvent());
    raise(Quorrel::PlayerInitTrackEvent());
    // Without these frames a call still waiting in a queue would pass as one never sent.
    harness->step(3);
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("mobile").empty());
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("crash").empty());
}

TEST_F(FirebaseTrackers, ScreenDuringTheCheckIsSentOnceItSucceeds) {
    auto init = FirebaseSDK::Init();
    listen();
    Vastrel::Track::ScreenTrackEvent screen;
    screen.Name = "ShopUI";
    // Raised before the check is answered; the one event ends up as a screen view with the name
    // used twice and as a crash key.
    screen.Trigger();
    EXPECT_TRUE(logged().empty()) << "held while the check runs";
    harness->step(3);
    ASSERT_TRUE(init.done());
    EXPECT_EQ(logged(), (std::vector<std::pair<std::string, Json>>{
                            {"screen_view", {{"screen_name", "ShopUI"}, {"screen_class", "ShopUI"}}}}));
    EXPECT_EQ(crashKeys(), (Strings{"ScreenName=ShopUI"}));
}

TEST_F(FirebaseTrackers, StandardAppAndLevelEvents) {
    start();
    raise(Quorrel::AppOpenTrackEvent());
    raise(Vastrel::Track::EnterForegroundTrackEvent());
    // Level 6 goes into level_up, then the level returns to 5 so the win below is a first win and
    // earns its milestone.
    DataMng::Instance().PlayerData.Level = 6;
    raise(Quorrel::LevelUpTrackEvent());
    DataMng::Instance().PlayerData.Level = 5;
    startLevel(PuzzleType::Regular, 5);
    harness->step(2);
    // Taken while the level runs, as the same md5 is expected again in level_end.
    const std::string md5 = TrackHelper::GetRunningPuzzleMd5();
    ASSERT_FALSE(md5.empty());
    const Json level = {{"level", 5}, {"level_name", "level_5"}, {"type", "Regular"}, {"levelMd5", md5}};
    EXPECT_EQ(logged(), (std::vector<std::pair<std::string, Json>>{
                            {"app_open", Json::object()},
                            {"app_open", Json::object()},
                            {"level_up", {{"level", 6}}},
                            {"level_start", level},
                        }));

    sdk::AnalyticsRecord::clear();
    raise(Quorrel::LevelSuccTrackEvent());
    harness->step(2);
    // Comparing ordered_json objects also compares key order, so success has to be put in ahead of
    // the level fields.
    Json end = {{"success", 1}};
    end.update(level);
    ASSERT_EQ(logged().size(), 2u);
    EXPECT_EQ(logged()[0], (std::pair<std::string, Json>{"level_end", end}));
    EXPECT_EQ(logged()[1].first, "gfb_level5_complete");
}

TEST_F(FirebaseTrackers, LevelMilestonesOnlyForChosenFirstWins) {
    struct Row {
        PuzzleType type;
        int level;
        int playerLevel;
        const char* milestone;
    };
    // Levels 20 and 50 bring a milestone, while their neighbours 21 and 49 do not. Level 7 is
    // below the player's 30, so neither the DC row nor the regular one expects any.
    const Row rows[] = {
        {PuzzleType::Regular, 1, 1, "gfb_level1_complete"},
        {PuzzleType::Regular, 20, 20, "gfb_level20_complete"},
        {PuzzleType::Regular, 21, 21, nullptr},
        {PuzzleType::Regular, 49, 49, nullptr},
        {PuzzleType::Regular, 50, 50, "gfb_level50_complete"},
        {PuzzleType::Regular, 100, 100, "gfb_level100_complete"},
        {PuzzleType::DC, 7, 30, nullptr},
        {PuzzleType::Regular, 7, 30, nullptr},  // a replay of a passed level
    };
    start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        sdk::AnalyticsRecord::clear();
        DataMng::Instance().PlayerData.Level = row.playerLevel;
        play(row.type, row.level);
        raise(Quorrel::LevelSuccTrackEvent());
        harness->step(2);
        // The level_end event is expected for replays too; only the milestone depends on the row.
        Strings expected = {"level_end"};
        if (row.milestone) expected.push_back(row.milestone);
        EXPECT_EQ(loggedNames(), expected);
    }
}

TEST_F(FirebaseTrackers, PurchaseReportsTheBalancesAfterIt) {
    start();
    auto& player = DataMng::Instance().PlayerData;
    player.Cash = 600;  // 100 before, the 500 bought already added
    // The stock already holds the 2 hints bought, so afterNum is expected as 7 and not 9.
    player.ItemNums = {7, 0, 0};
    play(PuzzleType::Regular, 5);
    Quorrel::IAPBuySuccTrackEvent buy;
    buy.Name = "coin2";
    buy.RewardCash = 500;
    buy.HintNum = 2;
    buy.Trigger();
    harness->step(2);
    // One purchase gives two events, cash first: value 500 with afterCash 600, then value 2 with
    // afterNum 7, the second without a param.
    EXPECT_EQ(logged(), (std::vector<std::pair<std::string, Json>>{
                            {"earn_virtual_currency",
                             {{"virtual_currency_name", "cash"},
                              {"value", 500},
                              {"type", "iap"},
                              {"param", "coin2"},
                              {"level", 5},
                              {"afterCash", 600},
                              {"playingLevel", 5}}},
                            {"earn_virtual_currency",
                             {{"item_name", "iap"},
                              {"value", 2},
                              {"type", "iap"},
                              {"level", 5},
                              {"afterNum", 7},
                              {"playingLevel", 5}}},
                        }));
}

TEST_F(FirebaseTrackers, UserPropertiesFollowTheCountersAndFlags) {
    start();
    auto& stat = DataMng::Instance().StatData;
    stat.Dollar = 4.99f;
    // The counters from here run from 3 to 9 without a repeat, so a property filled from the wrong
    // one shows up.
    stat.ShowInterstitialAdNum = 3;
    stat.FinishRewardedAdNum = 4;
    stat.ShuffleNum = 5;
    stat.HintNum = 6;
    stat.GridNum = 7;
    stat.LevelReplayStartNum = 8;
    stat.LevelReplayFinishNum = 9;
    // The flag tells a shown ad from one that was not; the row with false expects no property.
    auto interstitial = [](bool shown) {
        Quorrel::InterstitialAdTrackEvent e;
        e.IsShow = shown;
        return e;
    };
    auto bought = [] {
        Quorrel::SetBoughtTrackEvent e;
        e.IsBought = true;
        return e;
    };
    auto notification = [] {
        Quorrel::SetNotificationTrackEvent e;
        e.IsNotification = false;
        return e;
    };
    struct Row {
        // Deferred, so that the event is raised inside the loop, after the record has been
        // emptied.
        std::function<void()> raise;
        Strings expected;
    };
    // IsBought=True comes from the event itself, while the later PlayerInit row still expects
    // False, so that row reads the stored flags, which the raised events leave alone. It expects
    // the saved values in a fixed order, without ShuffleNum.
    const std::vector<Row> rows = {
        {[] { raise(Quorrel::IAPBuySuccTrackEvent()); }, {"Dollar=4.99"}},
        {[&] { raise(interstitial(false)); }, {}},
        {[&] { raise(interstitial(true)); }, {"ShowInterstitialAdNum=3"}},
        {[] { raise(Quorrel::RewardedAdRewardTrackEvent()); }, {"FinishRewardedAdNum=4"}},
        {[] { raise(Quorrel::ShuffleTrackEvent()); }, {"ShuffleNum=5"}},
        {[] { raise(Quorrel::HintTrackEvent()); }, {"HintNum=6"}},
        {[] { raise(Quorrel::GridTrackEvent()); }, {"GridNum=7"}},
        {[&] { raise(bought()); }, {"IsBought=True"}},
        {[&] { raise(notification()); }, {"IsNotification=False"}},
        {[] { raise(Quorrel::LevelUpTrackEvent()); }, {"Level=5"}},
        {[] { raise(Quorrel::PlayerInitTrackEvent()); },
         {"Level=5", "IsBought=False", "IsRemoveAd=False", "IsRated=False", "IsNotification=True",
          "Dollar=4.99", "ShowInterstitialAdNum=3", "FinishRewardedAdNum=4", "LevelReplayStartNum=8",
          "LevelReplayFinishNum=9", "HintNum=6", "GridNum=7"}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        sdk::AnalyticsRecord::clear();
        rows[i].raise();
        harness->step(2);
        EXPECT_EQ(userProperties(), rows[i].expected);
    }
}

TEST_F(FirebaseTrackers, HandlerGivenAnotherClassLogsAndSendsNothing) {
    start();
    engine::Log::clearMemory();
    for (const char* type : {"Screen", "InterstitialAd", "SetRated", "PlayerInit"}) {
        // A plain base event under a known type name reaches the handlers of that type but is not
        // the class they need.
        Vastrel::Track::TrackEvent wrong(type);
        Vastrel::Track::TrackEventMng::Instance().DispatchEvent(wrong);
    }
    harness->step(2);
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("mobile").empty());
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("crash").empty());
    Strings errors;
    for (const auto& line : engine::Log::memory())
        if (line.message.find("Error Type:") != std::string::npos) errors.push_back(line.message);
    // Screen appears twice because two of the trackers listen for it, the event one and the crash
    // one.
    EXPECT_EQ(errors, (Strings{"OnScreen Error Type:Screen", "OnScreen Error Type:Screen",
                               "OnInterstitialAd Error Type:InterstitialAd", "OnSetRated Error Type:SetRated",
                               "OnPlayerInit Error Type:PlayerInit"}));
}

TEST_F(FirebaseTrackers, CrashKeysFollowTheRunningLevel) {
    start();
    raise(Quorrel::AppOpenTrackEvent());
    startLevel(PuzzleType::Regular, 5);
    // Read while the level runs; after a quit or a win the key is expected to be empty.
    const std::string md5 = TrackHelper::GetRunningPuzzleMd5();
    raise(Quorrel::LevelFailOutOfCellTrackEvent());
    harness->step(2);
    EXPECT_EQ(crashKeys(), (Strings{"TableGroup=0", "Level=5", "LevelMd5=" + md5}))
        << "a loss keeps the level";

    sdk::AnalyticsRecord::clear();
    // A quit and a win both reset the keys to Level=0 and an empty md5, and the start between them
    // fills them again, which gives the three pairs expected.
    raise(Quorrel::LevelQuitTrackEvent());
    startLevel(PuzzleType::Regular, 5);
    raise(Quorrel::LevelSuccTrackEvent());
    harness->step(2);
    EXPECT_EQ(crashKeys(),
              (Strings{"Level=0", "LevelMd5=", "Level=5", "LevelMd5=" + md5, "Level=0", "LevelMd5="}));
}

}  // namespace
