/*
 * Builds the surroundings for tests of the timed collect event and gives them short ways to reach
 * its state. Setup resets the singletons, starts the harness and the server, installs the ladder
 * and the listener, and then initialises the logic; teardown drops the server before the harness
 * and resets again. The static helpers return the singletons' own objects, so a test and the logic
 * work on the same saved data. Times are given in seconds from now and turned into milliseconds on
 * the game clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "events/GoldenTileTable.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "tests/online/ServerStandIn.h"
#include "tests/support/GameTestReset.h"

namespace eventstest {

/// Installs "GoldenTile" rows (tab-separated, in column order) as the ladder table.
inline void installLadder(const std::string& rows) {
    auto table = std::make_unique<Quorrel::GoldenTileTable>("GoldenTile");
    // The header is put in front of the rows, so callers pass data lines alone, with ten
    // tab-separated fields and a newline at the end of each.
    table->CreatePlainTable(
        "Id\tTargetNum\tCashNum\tShuffleNum\tHintNum\tGridNum\tUnlimitedLife\tDouble\tBoxType\tEventId"
        "\n" +
        rows);
    // Ownership moves into GameTable, so the local pointer must not be used after this line.
    Quorrel::GameTable::SetTableForTest(std::move(table));
}

/// Fresh singletons, the game server replaced by an in-process stand-in, the clock of the
/// harness, a two-theme ladder and a spy on the paid steps.
class EventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::AppConfig::debugMode = true;
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{
            .settings = {{"ServerUrl.Test", ServerStandIn::base}, {"store", "GP"}}, .scene = ""});
        server = std::make_unique<ServerStandIn>();
        setLadder(kLadder);
        // The callback holds a pointer to this fixture and appends to stages, which therefore
        // keeps the events in the order they arrived.
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "LoopStageReward",
            Vastrel::Track::TrackListener::keyed(
                this, "loop", [this](Vastrel::Track::TrackEvent& e) { stages.push_back(e.ToJson()); }));
        // Init comes last, when the ladder and the listener are already in place.
        logics().GoldenLogic.Init();
    }
    void TearDown() override {
        server.reset();
        h.reset();
        Vastrel::AppConfig::debugMode = buildDebug;
        Quorrel::GameTestReset::ResetAll();
    }

    /// Two themes of three steps; box steps pay several kinds.
    static constexpr const char* kLadder =
        "1\t10\t50\t0\t0\t0\t0\t0\t0\t1\n"
        "2\t15\t0\t1\t2\t0\t0\t0\t1\t1\n"
        "3\t20\t100\t0\t0\t0\t60\t0\t2\t1\n"
        "11\t10\t70\t0\t0\t0\t0\t0\t0\t2\n"
        "12\t15\t0\t0\t0\t0\t0\t30\t0\t2\n"
        "13\t20\t200\t0\t0\t0\t0\t0\t3\t2\n";
    static void setLadder(const std::string& rows) { installLadder(rows); }
    static Quorrel::LogicMng& logics() { return Quorrel::LogicMng::Instance(); }
    static Quorrel::GoldenLogic& golden() { return logics().GoldenLogic; }
    static Quorrel::GoldenData& saved() { return Quorrel::DataMng::Instance().OtherData.goldenData; }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    static int64_t nowMs() { return Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC(); }
    // A negative argument gives a moment in the past. Fractions are kept down to the millisecond,
    // so 0.5 is 500 ms ahead.
    static Vastrel::DateTime at(double secondsFromNow) {
        return Vastrel::DateTimeUtil::GetLocalDateTime(nowMs() + int64_t(secondsFromNow * 1000));
    }
    /// A window reply: the current window from `from` to `to` seconds from now, numbered
    /// `times`, and the next one numbered `times` + 1 from `nextFrom` to `nextTo`.
    static std::string windows(int times, double from, double to, double nextFrom, double nextTo) {
        // For example, windows(10, -60, 600, 900, 1800) describes window 10, begun a minute ago
        // with ten minutes left, and window 11, which begins in 15 minutes.
        const auto ms = [](double s) { return std::to_string(nowMs() + int64_t(s * 1000)); };
        return R"({"result":{"currentActivity":{"times":)" + std::to_string(times) + R"(,"beginTime":)" +
               ms(from) + R"(,"endTime":)" + ms(to) + R"(},"nextActivity":{"times":)" +
               std::to_string(times + 1) + R"(,"beginTime":)" + ms(nextFrom) + R"(,"endTime":)" + ms(nextTo) +
               "}}}";
    }
    // The whole URL must match, so a request with a query string after the route is not counted.
    size_t requests(const std::string& route) const {
        size_t n = 0;
        for (const auto& r : server->http->requests())
            if (r.url == std::string(ServerStandIn::base) + "/" + route) ++n;
        return n;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, where the cast alone could drop one.
    // With frames of 1/60 s, 2.2 seconds are 132 steps.
    void seconds(double s) { h->step(int(s / h->frameTime() + 0.5)); }
    // Returns false if the check for the activity info still reports true when the time limit of
    // 10 is reached.
    bool settle() {
        return h->runUntil(
            [] {
                return !logics().GActivityManagerLogic.checkActivityInfoNetwork(
                    Quorrel::GActivityType::CoffeeTime);
            },
            10.0);
    }

    // Read when the fixture is constructed, before SetUp overwrites the flag, so that TearDown can
    // put the earlier value back.
    const bool buildDebug = Vastrel::AppConfig::debugMode;
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<ServerStandIn> server;
    std::vector<Vastrel::Data::Json> stages;
};

// It has no leading slash because requests() puts one between the base and the route.
inline constexpr const char* kRoute = "DozodaZudoActivity/getBothActivitiesInfo";

}  // namespace eventstest
