/*
 * Tests of the attribution and social trackers, run against a recorder and a sign-in simulation. A
 * test starts a tracker, raises track events or wins a level, and compares the calls that reach
 * the shared record, in order. Answers from the simulated services arrive on later frames, so
 * tests step the harness before looking. The fixture also listens for raised conversions and keeps
 * their data, which shows what the tracker passes back into the event bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AppsFlyerTracker.h"
#include "analytics/FBTracker.h"
#include "analytics/TrackMng.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "sdk/analytics/Attribution.h"
#include "sdk/social/SignInSimulation.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::DataMng;
using Quorrel::LevelKind;
using Quorrel::PuzzleType;
using Quorrel::TrackHelper;
using Vastrel::Track::TrackEventMng;
using Strings = std::vector<std::string>;

/// {event, values} of the attribution events.
using Sent = std::vector<std::pair<std::string, Json>>;

class AttributionSocial : public analyticstest::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        attribution = sdk::AttributionRecorder::install();
        social = sdk::SignInSimulation::install();
        // The purchase test buys this row by its name and expects revenue worked out from the
        // 4.99.
        setShop(shopRow(1, "coin2", "consumable", "4.99", 0));
        DataMng::Instance().PlayerData.Level = 5;
        // Raised conversions are heard here, after the trackers.
        TrackEventMng::Instance().AddEventListener(
            Quorrel::TrackEventType::ConversionData,
            Vastrel::Track::TrackListener::keyed(
                this, "conversions",
                [this](Vastrel::Track::TrackEvent& e) {
                    // The reference cast throws for an event of another class, so a wrong type
                    // cannot pass as an empty conversion.
                    auto& c = dynamic_cast<Quorrel::ConversionDataTrackEvent&>(e);
                    // An event without data still adds an entry, so the size of the list counts
                    // the events.
                    conversions.push_back(c.Data.value_or(""));
                    EXPECT_EQ(c.TrackConversionPlatform, Quorrel::TrackConversionPlatform::AF);
                }),
            TrackEventMng::Priority::Low);
    }
    void TearDown() override {
        Vastrel::Util::EditorIapProvider.reset();
        sdk::IAttribution::setCurrent(nullptr);
        sdk::SocialSdk::setCurrent(nullptr);
        AnalyticsTest::TearDown();
    }
    Quorrel::AppsFlyerTracker& tracker() { return Quorrel::TrackMng::Instance().appsFlyerTracker; }

    static Sent sent() {
        Sent out;
        for (const auto& c : sdk::AnalyticsRecord::callsOf("attribution"))
            if (c.call == "sendEvent") out.emplace_back(c.args["name"], c.args["values"]);
        return out;
    }
    static Strings calls(const char* service) {
        Strings out;
        for (const auto& c : sdk::AnalyticsRecord::callsOf(service)) out.push_back(c.call);
        return out;
    }
    // Makes the puzzle current, starts it and reports success; the player level is left to the
    // caller, as it decides whether the win is a first one.
    void win(PuzzleType type, int id) {
        play(type, id);
        TrackHelper::StartLevel(type == PuzzleType::DC ? LevelKind::DC : LevelKind::Regular);
        Quorrel::LevelSuccTrackEvent e;
        e.Trigger();
    }

    std::shared_ptr<sdk::AttributionRecorder> attribution;
    std::shared_ptr<sdk::SignInSimulation> social;
    Strings conversions;
};

TEST_F(AttributionSocial, StartHidesItsSecretsAndDeliversTheConversionOnALaterFrame) {
    // Emptied before Init(), so the scan at the end covers the lines this start logs.
    engine::Log::clearMemory();
    tracker().Init();
    EXPECT_EQ(calls("attribution"), (Strings{"setIsDebug", "initSDK", "startSDK"}));
    EXPECT_EQ(sdk::AnalyticsRecord::callsOf("attribution")[0].args,
              Json({{"debug", Vastrel::AppConfig::debugMode}}));
    EXPECT_TRUE(attribution->hasDevKey && attribution->hasAppId);
    EXPECT_TRUE(conversions.empty()) << "the data come on a later frame";
    harness->step(3);
    EXPECT_EQ(conversions, (Strings{sdk::AttributionRecorder::OrganicConversion})) << "once";
    EXPECT_TRUE(harness->engine().scenes().findRoot("AppsFlyerObjectScript"));

    const std::string key = engine::Settings::getString(Quorrel::AppsFlyerTracker::DevKeySetting);
    const std::string appId = Vastrel::AppConfig::PackageName::AppleAppId();
    // An empty search text is found at position 0 of any string, so these checks keep a missing
    // setting from showing up as a leak in the loops below.
    ASSERT_EQ(key.size(), 22u);
    ASSERT_FALSE(appId.empty());
    for (const auto& c : sdk::AnalyticsRecord::calls()) {
        // The dump covers nested values too, so a key buried in a parameter object is also found.
        EXPECT_EQ(c.args.dump().find(key), std::string::npos);
        EXPECT_EQ(c.args.dump().find(appId), std::string::npos);
    }
    for (const auto& line : engine::Log::memory()) {
        EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(appId), std::string::npos) << line.message;
    }
}

TEST_F(AttributionSocial, MalformedConversionIsLoggedAndRaisesNothing) {
    // The text stops after a comma, so the object never closes and the parse fails.
    attribution->control.conversion = R"({"af_status": "Non-organic", )";
    tracker().Init();
    // Cleared between Init() and the delayed delivery, so the counts below cover just the three
    // conversions.
    engine::Log::clearMemory();
    harness->step(3);
    tracker().didReceiveConversionData("[1, 2]");
    tracker().didReceiveConversionData(R"({"af_status":"Non-organic","media_source":"ads","campaign":7})");
    ASSERT_EQ(conversions.size(), 1u) << "only the object";
    // One error comes from the cut-off text and one from the array, which is valid JSON but not an
    // object.
    EXPECT_EQ(engine::Log::count("didReceiveConversionData: not a JSON object", engine::LogLevel::Error), 2u);
    EXPECT_EQ(engine::Log::count("af_status:Non-organic media_source:ads campaign:7"), 1u);
}

TEST_F(AttributionSocial, LevelWinsSendTheCompletionAndTheirMilestones) {
    struct Row {
        PuzzleType type;
        int level;
        int playerLevel;
        Strings expected;
    };
    // Where level and player level match, as 12 and 12, a regular win expects the completion, plus
    // a milestone for 3, 12 and 200 but not for 1, 2 or 21. Level 4 with the player at 9 expects
    // nothing, regular or DC.
    const std::vector<Row> rows = {
        {PuzzleType::Regular, 1, 1, {"af_level_complete"}},
        {PuzzleType::Regular, 2, 2, {"af_level_complete"}},
        {PuzzleType::Regular, 3, 3, {"af_level_complete", "af_tutorial_complete"}},
        {PuzzleType::Regular, 12, 12, {"af_level_complete", "af_level12_complete"}},
        {PuzzleType::Regular, 21, 21, {"af_level_complete"}},
        {PuzzleType::Regular, 200, 200, {"af_level_complete", "af_level200_complete"}},
        {PuzzleType::Regular, 4, 9, {}},  // a replay
        {PuzzleType::DC, 4, 9, {}},
    };
    tracker().Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        sdk::AnalyticsRecord::clear();
        DataMng::Instance().PlayerData.Level = row.playerLevel;
        win(row.type, row.level);
        Strings names;
        for (const auto& [name, values] : sent()) names.push_back(name);
        EXPECT_EQ(names, row.expected);
        if (!names.empty()) {
            // The completion comes first and carries the level as text, "12" for level 12; a
            // milestone after it has no values.
            EXPECT_EQ(sent()[0].second, Json({{"level_id", std::to_string(row.level)}}));
        }
        if (names.size() > 1) {
            EXPECT_EQ(sent()[1].second, Json::object());
        }
    }
}

TEST_F(AttributionSocial, RewardedVideosCountTowardsMilestones) {
    tracker().Init();
    sdk::AnalyticsRecord::clear();
    // The attempt alone accounts for af_ad_btn_click; the two rewards below add only the
    // milestone.
    Quorrel::RewardedAdTrackEvent attempt;
    attempt.Trigger();
    for (int count : {10, 11}) {
        // Written by hand so the total is exactly 10 and then 11; 10 is a milestone and 11 must
        // send nothing.
        DataMng::Instance().StatData.FinishRewardedAdNum = count;
        Quorrel::RewardedAdRewardTrackEvent reward;
        reward.Trigger();
    }
    EXPECT_EQ(sent(), (Sent{{"af_ad_btn_click", Json::object()}, {"af_finish_rv_10", Json::object()}}));
}

TEST_F(AttributionSocial, PurchaseRevenueAfterTheStoreShareInSinglePrecision) {
    struct Row {
        Vastrel::IapProvider store;
        const char* revenue;
    };
    // 4.99 × 0.85, and 4.99 × 0.7 × 0.9 as floats (3.1437 in double precision).
    const Row rows[] = {{Vastrel::IapProvider::GP, "4.2415"}, {Vastrel::IapProvider::Amazon, "3.1436996"}};
    tracker().Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.revenue);
        Vastrel::Util::EditorIapProvider = row.store;
        sdk::AnalyticsRecord::clear();
        Quorrel::IAPBuySuccTrackEvent buy;
        buy.Name = "coin2";
        buy.Trigger();
        Quorrel::IAPBuySuccTrackEvent unknown;
        // No such shop row is set up, so this purchase must add nothing to the list compared
        // below.
        unknown.Name = "coin9";
        unknown.Trigger();
        EXPECT_EQ(sent(), (Sent{{"af_purchase",
                                 {{"af_currency", "USD"},
                                  {"af_revenue", row.revenue},
                                  {"af_content_id", "coin2"},
                                  {"af_quantity", "1"}}},
                                {"iap_coin2", Json::object()}}));
    }
}

TEST_F(AttributionSocial, EveryReturnLogsTheCustomerInAgain) {
    tracker().Init();
    const std::string id = DataMng::Instance().PlayerData.Id();
    // Drops the calls made by Init(), leaving just the two returns.
    sdk::AnalyticsRecord::clear();
    Quorrel::AppOpenTrackEvent open;
    open.Trigger();
    Vastrel::Track::EnterForegroundTrackEvent back;
    back.Trigger();
    std::vector<Json> args;
    // Wraps the arguments in the call name, so one comparison checks both the contents and the
    // order: the customer id goes out before the login event each time.
    for (const auto& c : sdk::AnalyticsRecord::callsOf("attribution")) args.push_back({{c.call, c.args}});
    const Json login = {{"sendEvent", {{"name", "af_login"}, {"values", Json::object()}}}};
    const Json customer = {{"setCustomerUserId", {{"id", id}}}};
    EXPECT_EQ(args, (std::vector<Json>{customer, login, customer, login}));
}

TEST_F(AttributionSocial, SocialSdkActivatesOnReadyAndReportsLevels) {
    Quorrel::FBTracker fb;
    fb.Init();
    EXPECT_TRUE(calls("social").empty()) << "activation waits for the SDK";
    harness->step(3);
    EXPECT_EQ(calls("social"), (Strings{"activateApp"}));
    Vastrel::Track::EnterForegroundTrackEvent back;
    back.Trigger();
    // Differs from the 5 of the set-up, so fb_level 6 shows the level is read when the event is
    // raised.
    DataMng::Instance().PlayerData.Level = 6;
    Quorrel::LevelUpTrackEvent up;
    up.Trigger();
    const auto recorded = sdk::AnalyticsRecord::callsOf("social");
    // Stops here on a short record, since the lines below index into it.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1].call, "activateApp");
    EXPECT_EQ(recorded[2].args, Json({{"name", "fb_mobile_level_achieved"},
                                      {"valueToSum", nullptr},
                                      {"parameters", {{"fb_level", 6}}}}));
}

TEST_F(AttributionSocial, FailedSocialStartSkipsActivationsButNotLevels) {
    social->control.initFails = true;
    engine::Log::clearMemory();
    Quorrel::FBTracker fb;
    fb.Init();
    harness->step(3);
    EXPECT_EQ(engine::Log::count("Failed to Initialize the Facebook SDK"), 1u);
    Quorrel::AppOpenTrackEvent open;
    open.Trigger();
    Quorrel::LevelUpTrackEvent up;
    up.Trigger();
    // The app open leaves no trace after the failed start, while the level event still goes out.
    EXPECT_EQ(calls("social"), (Strings{"logAppEvent"}));
}

}  // namespace
