/*
 * Checks that remote integers outside their valid range read as the default and are not clamped to
 * the nearest bound. Each case writes a JSON file with one key, runs a complete fetch on a reset
 * client and reads the value through GameConfig. For EnergyMax the player's lives are checked as
 * well, since they are filled up to that maximum.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "foundation/config/GameConfig.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMng.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"
#include "tests/foundation/RecordFixture.h"

namespace {

using Quorrel::GameConfig;

struct Bound {
    const char* remote;
    int expected;
};

class RemoteConfigBounds : public testrecords::RecordTest {
  protected:
    /// Delivers `json` as the remote values, as a fresh start's fetch does.
    void deliver(const std::string& json) {
        Quorrel::RemoteConfigClient::ResetForTest();
        sdk::RemoteConfig::setCurrent(std::make_shared<sdk::RemoteConfigSimulation>());
        // The stream is a temporary, so the file is closed before the fetch starts.
        std::ofstream(file(sdk::RemoteConfigSimulation::FileName)) << json;
        Quorrel::RemoteConfigClient::Init();
        auto fetch = Quorrel::RemoteConfigClient::Fetch();
        harness->step(3);
        // A failed ASSERT leaves only deliver; the calling test runs on.
        ASSERT_TRUE(fetch.done());
        ASSERT_TRUE(Quorrel::RemoteConfigClient::IsFetchValueOK);
    }
    // The remote text goes into the JSON unquoted, so it must be a valid literal. The array type
    // demands exactly seven cases.
    void expectBounded(const char* key, const Bound (&cases)[7], const std::function<int()>& read) {
        for (const Bound& c : cases) {
            SCOPED_TRACE(std::string(key) + " = " + c.remote);
            deliver(std::string(R"({")") + key + R"(": )" + c.remote + "}");
            EXPECT_EQ(read(), c.expected);
        }
    }
};

TEST_F(RemoteConfigBounds, EnergyMaxOutsideOneToAPayableRefillReadsTheDefault) {
    // The largest maximum whose full refill price still fits an int. The last case spells it as a
    // literal, so another price per life needs another literal there.
    constexpr int most = 2147483647 / GameConfig::ExchangePerLifeCash;
    const Bound cases[] = {
        {"0", 8}, {"-1", 8}, {"2147483647", 8}, {"99999999999", 8}, {"1", 1}, {"12", 12}, {"85899345", most},
    };
    expectBounded("EnergyMax", cases, [] { return GameConfig::EnergyMax(); });

    // The record's lives follow the bounded maximum: a refill neither empties nor overfills.
    for (const char* remote : {"0", "-1"}) {
        SCOPED_TRACE(remote);
        deliver(std::string(R"({"EnergyMax": )") + remote + "}");
        auto& player = Quorrel::DataMng::Instance().PlayerData;
        player.Life = 3;
        // 3 + 100 is cut to the default maximum of 8; with 0 taken as the maximum the refill would
        // leave no lives.
        player.addLife(100);
        EXPECT_EQ(player.Life, 8);
        EXPECT_EQ(Quorrel::PlayerData().Life, 8) << "a new player starts full";
    }
}

TEST_F(RemoteConfigBounds, DailyAdIntervalBelowOneSecondReadsTheDefault) {
    const Bound cases[] = {
        {"0", 90}, {"-1", 90}, {"-2147483648", 90},        {"99999999999", 90},
        {"1", 1},  {"45", 45}, {"2147483647", 2147483647},
    };
    expectBounded("DCInLevelAdInterval", cases, [] { return GameConfig::DC::ShowAdInterval(); });
}

}  // namespace
