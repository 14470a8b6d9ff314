/*
 * Checks the remote settings from the start of a fetch to the typed reads, against a simulated
 * service that answers from a JSON file. A start clears the flags and begins a fetch whose task
 * waits a limited game time, then raises RemoteConfigFetchDone whether or not an answer came.
 * Reads give defaults until values arrive, even when they arrive after the wait. The other tests
 * cover what is sent with a fetch, when a changed attribution repeats it, and how values of the
 * wrong type read. Tasks advance only as the harness steps, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/config/RemoteConfigLogic.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"
#include "tests/foundation/RecordFixture.h"

namespace {

using Quorrel::GameConfig;
using Quorrel::RemoteConfigClient;
using Quorrel::RemoteConfigParam;

// Keeps its own pointer to the installed service, so that tests can delay or silence it and
// inspect what it received. The spy on the event must be in place before a fetch starts, or its
// count would miss the end of the wait.
class RemoteConfig : public testrecords::RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        service = std::make_shared<sdk::RemoteConfigSimulation>();
        sdk::RemoteConfig::setCurrent(service);
        spy("RemoteConfigFetchDone");
    }

    // Has to run before the harness steps the fetch; without a call there is no file, and the
    // service answers without values.
    void writeRemote(const std::string& text) {
        std::ofstream(file(sdk::RemoteConfigSimulation::FileName)) << text;
    }

    // The start sequence's part: flags cleared, then one fetch started.
    engine::Task<void> startFetch() {
        // Init goes first because it drops the flags of an earlier start. The returned task is
        // still running, so callers keep it and step the harness.
        RemoteConfigClient::Init();
        return RemoteConfigClient::Fetch();
    }
    int fetchDoneEvents() { return events["RemoteConfigFetchDone"]; }

    std::shared_ptr<sdk::RemoteConfigSimulation> service;
};

TEST_F(RemoteConfig, OfflineServiceEndsTheWaitAfterFiveSecondsOfGameTimeWithDefaults) {
    // Both values differ from the defaults, so reading one of them by mistake would show.
    writeRemote(R"({"EnergyMax": 3, "IsGuide": false})");
    service->setNeverAnswer(true);
    auto fetch = startFetch();
    // 290 frames are about 4.8 seconds, just short of the limit; the 20 frames that follow bring
    // it to about 5.2.
    harness->step(60 * 4 + 50);
    EXPECT_FALSE(fetch.done());
    EXPECT_EQ(fetchDoneEvents(), 0);
    harness->step(20);
    EXPECT_TRUE(fetch.done());
    EXPECT_EQ(fetchDoneEvents(), 1);
    // The wait is over but the fetch is not: the event reports the end of the wait, this flag the
    // service's answer.
    EXPECT_FALSE(RemoteConfigClient::IsFetchDone);
    EXPECT_EQ(GameConfig::EnergyMax(), 8);
    EXPECT_TRUE(GameConfig::IsGuide());
}

TEST_F(RemoteConfig, DefaultOriginEndsTheWaitAtOnceAndKeepsEveryDefault) {
    auto fetch = startFetch();
    harness->step(3);
    EXPECT_TRUE(fetch.done());
    EXPECT_EQ(fetchDoneEvents(), 1);
    // An answer without remote values sets IsFetchDone but not IsFetchValueOK, so the two flags
    // must not be used for each other.
    EXPECT_TRUE(RemoteConfigClient::IsFetchDone);
    EXPECT_FALSE(RemoteConfigClient::IsFetchValueOK);
    EXPECT_EQ(GameConfig::EnergyMax(), 8);
    EXPECT_EQ(GameConfig::NoAdName(), "noAd");
}

TEST_F(RemoteConfig, MissingKeyKeepsItsDefaultWhileTheOthersTakeRemoteValues) {
    writeRemote(R"({"IsGuide": false, "AdBannerLevel": 12, "NoAdName": "adFree"})");
    auto fetch = startFetch();
    harness->step(3);
    ASSERT_TRUE(fetch.done());
    EXPECT_TRUE(RemoteConfigClient::IsFetchValueOK);
    EXPECT_EQ(GameConfig::EnergyMax(), 8);
    EXPECT_FALSE(GameConfig::IsGuide());
    EXPECT_EQ(GameConfig::Ad::Banner::Level(), 12);
    EXPECT_EQ(GameConfig::NoAdName(), "adFree");
}

TEST_F(RemoteConfig, CompletionAfterTheWaitCountsForLaterReads) {
    writeRemote(R"({"EnergyMax": 10})");
    service->setLatency(6.0);
    auto fetch = startFetch();
    // 305 frames are about 5.1 seconds: the wait has ended, while the answer is due only at 6. The
    // next 65 frames pass that point, and the late values count without a second event.
    harness->step(60 * 5 + 5);
    ASSERT_TRUE(fetch.done());
    EXPECT_EQ(fetchDoneEvents(), 1);
    EXPECT_EQ(GameConfig::EnergyMax(), 8);
    harness->step(60 * 1 + 5);
    EXPECT_TRUE(RemoteConfigClient::IsFetchDone);
    EXPECT_EQ(GameConfig::EnergyMax(), 10);
    EXPECT_EQ(fetchDoneEvents(), 1);
}

TEST_F(RemoteConfig, BrokenFileIsLoggedAndCountsAsAbsent) {
    writeRemote("{not json");
    auto fetch = startFetch();
    harness->step(3);
    ASSERT_TRUE(fetch.done());
    EXPECT_EQ(engine::Log::count(sdk::RemoteConfigSimulation::FileName, engine::LogLevel::Error), 1u);
    // A file that cannot be parsed gives the same flags and defaults as no file; only the logged
    // error tells them apart.
    EXPECT_FALSE(RemoteConfigClient::IsFetchValueOK);
    EXPECT_EQ(GameConfig::EnergyMax(), 8);
}

TEST_F(RemoteConfig, RestartsSubscribeTheCompletionHandlerOnceAndStartFromDefaults) {
    writeRemote(R"({"EnergyMax": 10})");
    for (int start = 0; start < 3; ++start) {
        auto fetch = startFetch();
        // The 10 from the previous round must be gone as soon as the new start begins, before its
        // own answer arrives.
        EXPECT_EQ(GameConfig::EnergyMax(), 8) << "start " << start;
        harness->step(3);
        ASSERT_TRUE(fetch.done());
        EXPECT_EQ(GameConfig::EnergyMax(), 10);
    }
    // Three starts leave one handler; with one added per start, a single answer would be handled
    // three times.
    EXPECT_EQ(service->fetchCompleted.count(), 1u);
    EXPECT_EQ(service->customUserId(), Quorrel::DataMng::Instance().PlayerData.Id());
}

TEST_F(RemoteConfig, FirstFetchStoresTheInstallationOnceAndSendsIt) {
    // Read before the fetch and before any step moves the clock, since the stored time must match
    // to the millisecond.
    const int64_t firstOpen = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    auto first = startFetch();
    harness->step(3);
    const auto stored = RemoteConfigClient::LocalData;
    EXPECT_EQ(stored.InstallVersion, 9);
    EXPECT_EQ(stored.FirstOpenTime, firstOpen);
    // An hour later, a second store of the installation data would show as a different
    // FirstOpenTime.
    moveClock(3600);
    auto& data = restart();
    // The same service object is installed again after the restart, so its fetch count runs on to
    // 2.
    sdk::RemoteConfig::setCurrent(service);
    data.PlayerData.Level = 17;
    data.OtherData.Campaign = "spring";
    auto second = startFetch();
    harness->step(3);
    EXPECT_EQ(RemoteConfigClient::LocalData.FirstOpenTime, stored.FirstOpenTime);
    EXPECT_EQ(service->fetchCount(), 2);
    EXPECT_EQ(service->userAttributes(), nlohmann::json({{"Level", 17}, {"Dollar", 0.0}}));
    const nlohmann::json app = {{"IapProvider", "GP"}, {"InstallVersion", 9},
                                {"Version", 9},        {"FirstOpenTime", stored.FirstOpenTime},
                                {"IsOrganic", true},   {"Campaign", "spring"},
                                {"CostCentsUSD", 0.0}};
    EXPECT_EQ(service->appAttributes(), app);
}

TEST_F(RemoteConfig, AttributionChangeFetchesAgainAndTheSameAttributionDoesNot) {
    Quorrel::RemoteConfigLogic logic;
    logic.Init();
    auto& other = Quorrel::DataMng::Instance().OtherData;
    struct Case {
        const char* what;
        void (*change)(Quorrel::OtherData&);
        int fetches;
    };
    // The rows run in order on one record, and the last column is the running total of fetches.
    // "same new campaign" therefore stays at 1, because the values match those of the fetch before
    // it.
    const Case cases[] = {
        {"same values", [](Quorrel::OtherData&) {}, 0},
        {"new campaign", [](Quorrel::OtherData& o) { o.Campaign = "summer"; }, 1},
        {"same new campaign", [](Quorrel::OtherData&) {}, 1},
        {"non-organic", [](Quorrel::OtherData& o) { o.IsOrganic = false; }, 2},
        {"cost", [](Quorrel::OtherData& o) { o.CostCentsUSD = 25; }, 3},
        {"empty text is not null", [](Quorrel::OtherData& o) { o.Campaign = ""; }, 4},
    };
    for (const auto& c : cases) {
        c.change(other);
        Quorrel::ConversionDataTrackEvent e;
        e.Data = "{}";
        // Changing the record does nothing by itself; the event makes the logic compare it with
        // the last known attribution.
        e.Trigger();
        harness->step(2);
        EXPECT_EQ(service->fetchCount(), c.fetches) << c.what;
    }
}

// Two families of reads differ on a value of the wrong type. GetInt, GetBool and GetString return
// the service's 0, false or empty text, while Get with a type argument logs an error and returns
// the caller's default. On an absent key both return the caller's default.
TEST_F(RemoteConfig, TypedReadsConvertNumbersAndNumericTextsAndFallBackOtherwise) {
    writeRemote(R"({"n": 12, "ns": "34", "f": 2.5, "b": true, "bs": "true", "s": "text",
                    "obj": {"a": 1}, "list": ["x", "y"], "map": {"1": 2, "5": 3}})");
    auto fetch = startFetch();
    harness->step(3);
    ASSERT_TRUE(RemoteConfigClient::IsFetchValueOK);
    EXPECT_EQ(RemoteConfigParam::GetInt("n", 1), 12);
    EXPECT_EQ(RemoteConfigParam::GetInt("ns", 1), 34);
    EXPECT_EQ(RemoteConfigParam::GetLong("ns", 1), 34);
    EXPECT_FLOAT_EQ(RemoteConfigParam::GetFloat("f", 1), 2.5f);
    EXPECT_TRUE(RemoteConfigParam::GetBool("bs", false));
    EXPECT_EQ(RemoteConfigParam::GetString("s", "d"), "text");
    EXPECT_EQ(RemoteConfigParam::GetInt("absent", 7), 7);
    // A value of another type reads as the service's fallback, not as the call site's default.
    EXPECT_EQ(RemoteConfigParam::GetInt("s", 7), 0);
    // The default is true, so false can only come from the service's fallback.
    EXPECT_FALSE(RemoteConfigParam::GetBool("obj", true));
    EXPECT_EQ(RemoteConfigParam::GetString("obj", "d"), "");
    EXPECT_GE(engine::Log::count("\"obj\" is not", engine::LogLevel::Warning), 2u);

    using List = std::vector<std::string>;
    EXPECT_EQ(RemoteConfigParam::Get<List>("list", {"d"}), (List{"x", "y"}));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // map type.
    EXPECT_EQ((RemoteConfigParam::Get<std::map<std::string, int>>("map", {})),
              (std::map<std::string, int>{{"1", 2}, {"5", 3}}));
    EXPECT_EQ(RemoteConfigParam::Get<List>("absent", {"d"}), List{"d"});
    EXPECT_EQ(RemoteConfigParam::Get<List>("obj", {"d"}), List{"d"});
    EXPECT_EQ(RemoteConfigParam::Get<int>("list", 5), 5);
    EXPECT_EQ(engine::Log::count("RemoteConfigParam Get obj", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::count("RemoteConfigParam Get list", engine::LogLevel::Error), 1u);
}

}  // namespace
