/*
 * Merges JSON into the global Settings and checks which members survive. Objects are merged member
 * by member at each depth, while a string, number, array or null replaces what was there. The
 * fixture resets Settings before and after each test, since they are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Settings.h"

using engine::Settings;
using nlohmann::json;

namespace {

class SettingsMerge : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::reset();
        Settings::merge(json::parse(R"({
            "keys": {"storage": "S1", "table": "T1", "iv": "V1", "sdk": {"ads": "A1", "store": "P1"}},
            "store": "GP",
            "ntp": {"host": "time.example", "port": 123},
            "hosts": ["a", "b"]
        })"));
    }
    void TearDown() override {
        Settings::reset();
        std::filesystem::remove(file);
    }

    // The process id keeps test processes that run side by side from sharing the file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("settings-merge-" + std::to_string(::getpid()) + ".json");
};

}  // namespace

TEST_F(SettingsMerge, AFileReplacesOnlyTheMembersItNames) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // mergeFile reads it.
    std::ofstream(file) << R"({"keys": {"storage": "S2", "sdk": {"ads": "A2"}}, "ntp": {"port": 9}})";
    ASSERT_TRUE(Settings::mergeFile(file));
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"keys.storage", "S2"}, Case{"keys.table", "T1"}, Case{"keys.iv", "V1"},
                          Case{"keys.sdk.ads", "A2"}, Case{"keys.sdk.store", "P1"}, Case{"store", "GP"},
                          Case{"ntp.host", "time.example"}, Case{"ntp.port", "9"}})
        EXPECT_EQ(Settings::getString(c.key), c.value) << c.key;
}

TEST_F(SettingsMerge, AValueThatIsNoObjectReplacesWhateverWasThere) {
    // Replacement works both ways: the object ntp becomes a string and loses its host, and the
    // string store becomes an object.
    Settings::merge(json::parse(R"({"ntp": "off", "store": {"name": "Amazon"}, "hosts": ["c"],
                                    "keys": {"sdk": null}})"));
    EXPECT_EQ(Settings::getString("ntp"), "off");
    EXPECT_FALSE(Settings::has("ntp.host"));
    EXPECT_EQ(Settings::getString("store.name"), "Amazon");
    EXPECT_EQ(Settings::get("hosts"), json::array({"c"}));
    EXPECT_FALSE(Settings::has("keys.sdk.ads"));
    EXPECT_EQ(Settings::getString("keys.table"), "T1");
}
