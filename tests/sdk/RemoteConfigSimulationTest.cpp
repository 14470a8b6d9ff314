/*
 * Drives the simulated config service through its three sources: the data file answers as Remote,
 * the copy kept from an earlier good file as Cached, and with neither the answer is an empty
 * Default. Fetches are answered through an event on a later frame, so a test starts a fetch, steps
 * the harness and then reads the collected answers. The remaining cases cover malformed files,
 * scripted delays and origins, and the typed reads with their fallbacks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"

using engine::testing::Harness;
using nlohmann::json;
using sdk::ConfigOrigin;
using sdk::ConfigResponse;
using sdk::RemoteConfigSimulation;

namespace {

class RemoteConfigSim : public ::testing::Test {
  protected:
    RemoteConfigSim() {
        // Subscribed before a test can fetch, so each answer is collected in the order it arrives.
        service.fetchCompleted.add([this](const ConfigResponse& r) { answers.push_back(r); });
    }
    void writeData(const char* name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next fetch reads it.
        std::ofstream(h.platform().dataFolder() / name) << text;
    }
    void removeData(const char* name) { std::filesystem::remove(h.platform().dataFolder() / name); }
    // One fetch, answered within `seconds`; the answer it got.
    ConfigResponse fetchOnce(double seconds = 1.0) {
        // Comparing with the count from before the fetch keeps an earlier answer from passing for
        // the new one.
        const size_t before = answers.size();
        service.fetchConfigs(json::object(), json::object());
        EXPECT_TRUE(h.runUntil([&] { return answers.size() > before; }, seconds));
        // A timeout gives an empty response, since back() on an empty vector would be undefined
        // behaviour.
        return answers.size() > before ? answers.back() : ConfigResponse{};
    }

    // Declared before the service, so it is built first and destroyed last.
    Harness h{{.scene = ""}};
    RemoteConfigSimulation service;
    std::vector<ConfigResponse> answers;
};

TEST_F(RemoteConfigSim, RecordsWhatTheGameSendsAndAnswersOnALaterFrame) {
    service.setCustomUserId("player-1");
    service.fetchConfigs({{"Level", 12}, {"Dollar", 4.99}}, {{"IapProvider", "GP"}, {"Version", 9}});
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    EXPECT_EQ(service.customUserId(), "player-1");
    EXPECT_EQ(service.userAttributes(), json({{"Level", 12}, {"Dollar", 4.99}}));
    EXPECT_EQ(service.appAttributes(), json({{"IapProvider", "GP"}, {"Version", 9}}));
    EXPECT_EQ(service.fetchCount(), 1);
    // With no delay set, one frame is enough for the answer. There is neither a file nor a copy,
    // hence the Default origin.
    h.step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].origin, ConfigOrigin::Default);
    EXPECT_TRUE(service.config().empty());
    EXPECT_EQ(service.pending(), 0u);
}

TEST_F(RemoteConfigSim, ObjectValuesKeepTheirMemberOrderFromTheFileAndFromItsCopy) {
    // The keys stand in numeric order. A plain json object sorts them as text, which would give
    // 100, 11, 5, so only the ordered read can return the original string.
    const std::string map = R"({"5":1,"11":2,"100":7})";
    writeData(RemoteConfigSimulation::FileName, R"({"AdRewardedVideoLevelCountMap": )" + map + "}");
    fetchOnce();
    EXPECT_EQ(service.getOrderedJson("AdRewardedVideoLevelCountMap").dump(), map);
    EXPECT_EQ(service.getJson("AdRewardedVideoLevelCountMap"), json::parse(map)) << "typed reads as before";
    removeData(RemoteConfigSimulation::FileName);
    // The first fetch left a copy of the file, and the member order must survive in that copy as
    // well.
    EXPECT_EQ(fetchOnce().origin, ConfigOrigin::Cached);
    EXPECT_EQ(service.getOrderedJson("AdRewardedVideoLevelCountMap").dump(), map);
    EXPECT_TRUE(service.getOrderedJson("missing").is_null());
}

TEST_F(RemoteConfigSim, FileGivesRemoteAndItsCopyGivesCachedLater) {
    writeData(RemoteConfigSimulation::FileName, R"({"EnergyMax": 10, "IsGuide": false})");
    auto remote = fetchOnce();
    EXPECT_EQ(remote.origin, ConfigOrigin::Remote);
    EXPECT_EQ(remote.assignmentId, RemoteConfigSimulation::AssignmentId);
    EXPECT_EQ(service.getInt("EnergyMax"), 10);

    removeData(RemoteConfigSimulation::FileName);
    auto cached = fetchOnce();
    EXPECT_EQ(cached.origin, ConfigOrigin::Cached);
    EXPECT_EQ(cached.config, json({{"EnergyMax", 10}, {"IsGuide", false}}));

    removeData(RemoteConfigSimulation::CopyName);
    EXPECT_EQ(fetchOnce().origin, ConfigOrigin::Default);
    // Falling back to Default replaces the config, so values from the earlier fetches are no
    // longer readable.
    EXPECT_FALSE(service.hasKey("EnergyMax"));
}

TEST_F(RemoteConfigSim, MalformedFileIsLoggedByNameAndCountsAsAbsent) {
    // A good file is fetched first, so that a copy exists for the malformed ones to fall back on.
    writeData(RemoteConfigSimulation::FileName, R"({"EnergyMax": 10})");
    fetchOnce();
    // Covers a text cut short, valid JSON that is not an object, and an empty file. None of them
    // may overwrite the kept copy, or the next pass would lose its value of 10.
    for (const char* bad : {"{\"EnergyMax\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(bad);
        engine::Log::clearMemory();
        writeData(RemoteConfigSimulation::FileName, bad);
        auto r = fetchOnce();
        EXPECT_EQ(r.origin, ConfigOrigin::Cached) << "the kept copy answers";
        EXPECT_EQ(service.getInt("EnergyMax"), 10);
        EXPECT_EQ(engine::Log::count("remote_config.json", engine::LogLevel::Error), 1u);
    }
    // The data file is still the empty one from the loop, so with the copy broken too no source is
    // left.
    writeData(RemoteConfigSimulation::CopyName, "not json");
    EXPECT_EQ(fetchOnce().origin, ConfigOrigin::Default);
    EXPECT_EQ(engine::Log::count(RemoteConfigSimulation::CopyName, engine::LogLevel::Error), 1u);
}

TEST_F(RemoteConfigSim, LatencyNeverAnsweringAndForcedOriginAreScripted) {
    writeData(RemoteConfigSimulation::FileName, R"({"EnergyMax": 10})");
    service.setLatency(6.0);
    service.fetchConfigs(json::object(), json::object());
    // The condition is never met, so this simply lets 5.9 seconds pass. The next wait reaches 6.1
    // and so crosses the latency of 6.
    h.runUntil([] { return false; }, 5.9);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(h.runUntil([&] { return !answers.empty(); }, 0.2));

    service.setLatency(0);
    service.setNeverAnswer(true);
    service.fetchConfigs(json::object(), json::object());
    h.runUntil([] { return false; }, 10.0);
    // The one answer is from the fetch before; the second fetch is counted but stays unanswered.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(service.fetchCount(), 2);
    service.setNeverAnswer(false);

    const struct {
        ConfigOrigin forced;
        json values;
    } cases[] = {
        {ConfigOrigin::Default, json::object()},
        {ConfigOrigin::Remote, {{"EnergyMax", 10}}},
        {ConfigOrigin::Cached, {{"EnergyMax", 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sdk::toString(c.forced));
        // The forced origin also selects the source: Default gives an empty config although the
        // file is present, while Cached reads the copy.
        service.forceOrigin(c.forced);
        auto r = fetchOnce();
        EXPECT_EQ(r.origin, c.forced);
        EXPECT_EQ(service.config(), c.values);
    }
    removeData(RemoteConfigSimulation::CopyName);
    service.forceOrigin(ConfigOrigin::Cached);
    auto r = fetchOnce();
    // A forced origin is reported even when its source is gone; only the values are empty.
    EXPECT_EQ(r.origin, ConfigOrigin::Cached);
    EXPECT_TRUE(r.config.empty()) << "no copy to read";
}

TEST_F(RemoteConfigSim, TypedReadsConvertNumbersAndNumericTextsElseFallBack) {
    writeData(RemoteConfigSimulation::FileName, R"({"i": 5, "s": "12", "f": 2.75, "b": true, "bs": "false",
        "t": "abc", "o": {"a": 1}, "big": 1e20, "neg": -3.5, "huge": 18446744073709551615})");
    fetchOnce();
    // The log is emptied so that the zero below proves that none of the valid conversions warned.
    engine::Log::clearMemory();

    EXPECT_EQ(service.getInt("i"), 5);
    EXPECT_EQ(service.getInt("s"), 12);
    // Fractions are cut toward zero, so 2.75 gives 2 and -3.5 gives -3, not -4.
    EXPECT_EQ(service.getInt("f"), 2);
    EXPECT_EQ(service.getInt("neg"), -3);
    EXPECT_EQ(service.getLong("s"), 12);
    EXPECT_FLOAT_EQ(service.getFloat("f"), 2.75f);
    EXPECT_FLOAT_EQ(service.getFloat("s"), 12.0f);
    EXPECT_TRUE(service.getBool("b"));
    EXPECT_FALSE(service.getBool("bs"));
    EXPECT_TRUE(service.getBool("i"));
    EXPECT_EQ(service.getString("t"), "abc");
    EXPECT_EQ(service.getString("i"), "5");
    EXPECT_EQ(service.getJson("o"), json({{"a", 1}}));
    EXPECT_EQ(service.getJson("missing"), json::object());
    EXPECT_EQ(engine::Log::count("RemoteConfig:"), 0u);

    // Mismatches give the service's fallback and say so; a missing key is silent.
    EXPECT_EQ(service.getInt("t"), 0);
    // 1e20 lies beyond the signed 64-bit range, which ends near 9.2e18, so the int and the long
    // read both fall back.
    EXPECT_EQ(service.getInt("big"), 0);
    EXPECT_EQ(service.getLong("big"), 0);
    EXPECT_EQ(service.getInt("huge"), 0) << "2^64 - 1 must not wrap to -1";
    EXPECT_EQ(service.getLong("huge"), 0);
    EXPECT_EQ(service.getFloat("o"), 0.0f);
    EXPECT_FALSE(service.getBool("o"));
    EXPECT_EQ(service.getString("o"), "");
    // One warning for each of the eight reads above: one text, two for each oversized number and
    // three for the object.
    EXPECT_EQ(engine::Log::count("RemoteConfig:", engine::LogLevel::Warning), 8u);
    EXPECT_EQ(service.getInt("missing"), 0);
    EXPECT_FALSE(service.hasKey("missing"));
    EXPECT_EQ(engine::Log::count("RemoteConfig:", engine::LogLevel::Warning), 8u);
}

}  // namespace
