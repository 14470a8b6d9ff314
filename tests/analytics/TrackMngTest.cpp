/*
 * Drives the analytics layer and reads back what the recorder noted: which handlers sit on the
 * event bus after a start, that the player is identified before events are tracked, which property
 * values are dropped, and when a country code is looked up. The bus, the tracker and the saved
 * analytics data are shared by the whole process, so the fixture resets the tracker on both sides
 * of each of its tests. The last test uses no fixture and checks the record file's text itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "analytics/DynamicSuperProp.h"
#include "analytics/TAHelp.h"
#include "analytics/TrackMng.h"
#include "engine/core/Settings.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/clock/DateTime.h"
#include "foundation/core/Util.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::TAHelp;
using Vastrel::Track::TrackEventMng;

class TrackMngTest : public analyticstest::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Quorrel::TrackMng::ResetForTest();
    }
    void TearDown() override {
        // Runs before the base tear-down, the mirror of the set-up order, so the base fixture is
        // still in place during both resets.
        Quorrel::TrackMng::ResetForTest();
        AnalyticsTest::TearDown();
    }
};

TEST_F(TrackMngTest, EachRestartLeavesEveryHandlerOnceOnTheBus) {
    auto& bus = TrackEventMng::Instance();
    bus.RemoveAllEventListener();
    Quorrel::TrackMng::Instance().Init();
    const auto first = bus.ListenerCounts();
    // Mobile events, crash keys, product analytics and attribution.
    EXPECT_EQ(first.at("LevelSucc"), 4u);
    EXPECT_EQ(first.at("ConversionData"), 1u);
    // The bus forgets its listeners while the tracker lives on. A handler that skipped registering
    // because it had done so before would leave LevelSucc below 4, and one registered twice would
    // push it above.
    for (int restart = 0; restart < 2; ++restart) {
        bus.RemoveAllEventListener();
        Quorrel::TrackMng::Instance().Init();
    }
    EXPECT_EQ(bus.ListenerCounts(), first);
    // Here the bus still holds its listeners, so registering them blindly would turn the 4 of
    // LevelSucc into 8.
    Quorrel::TrackMng::Instance().Init();
    EXPECT_EQ(bus.ListenerCounts(), first) << "a second start without emptying adds nothing";
}

TEST_F(TrackMngTest, ThePlayerIsIdentifiedBeforeTheEventsOfTheSameStart) {
    // The handlers must be listening before the event is triggered, or nothing would be recorded.
    Quorrel::TrackMng::Instance().Init();
    Quorrel::PlayerInitTrackEvent().Trigger();
    const auto calls = sdk::AnalyticsRecord::callsOf("product");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].call, "identify");
    // Only the names of track calls are gathered, so other calls in between don't shift the first
    // event from index 0.
    std::vector<std::string> tracks;
    for (const auto& c : calls)
        if (c.call == "track") tracks.push_back(c.args["event"]);
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks[0], "app_install");
    EXPECT_TRUE(Quorrel::TrackMng::Instance().taPropertyTracker.isSetTAId);
}

TEST_F(TrackMngTest, NullsAndNeverSetDatesAreDroppedAndTheOrderKept) {
    Json props = Json::object();
    // The keys go in as z, then a, so a container that sorts its keys would show up as a, z in the
    // checks below.
    props["z"] = 1;
    props["gone"] = nullptr;
    props["when"] = Vastrel::DateTime::MinValue().ToRoundTripString();
    props["a"] = "x";
    TAHelp::Track("e", props);
    TAHelp::UserSet(props);
    TAHelp::UserSetOnce(props);
    const auto calls = sdk::AnalyticsRecord::callsOf("product");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "track");
    EXPECT_EQ(keys(calls[0].args["properties"]), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(calls[1].call, "userSet");
    EXPECT_EQ(calls[2].call, "userSetOnce");
    EXPECT_EQ(keys(calls[2].args["properties"]), (std::vector<std::string>{"z", "a"}));
}

TEST_F(TrackMngTest, SuperPropertiesLeaveOutZerosAndEmptyGroups) {
    Quorrel::DynamicSuperProp prop;
    // Only the version is set, so the exact comparison also proves that no other property slips in
    // with a zero or empty value.
    prop.Version = 9;
    EXPECT_EQ(prop.GetDynamicSuperProperties(), Json({{"version", 9}}));
    prop.ABTests = {"G0"};
    prop.LevelId = 3;
    EXPECT_EQ(keys(prop.GetDynamicSuperProperties()),
              (std::vector<std::string>{"version", "abtests", "level_id"}));
}

TEST_F(TrackMngTest, CountryCodeIsAskedOnlyWhileNoneIsSaved) {
    // No address: the lookup answers null at once, and null is stored too.
    engine::Settings::set(Vastrel::Util::CountryCodeUrlSetting, "");
    auto fetch = TAHelp::FetchCountryCode();
    harness->step(2);
    EXPECT_FALSE(TAHelp::Data().CountryCode.has_value());
    EXPECT_TRUE(std::filesystem::exists(file("TAData.dat"))) << "a null answer is saved as well";

    TAHelp::Data().CountryCode = "DE";
    TAHelp::Data().Save();
    // With an address set, the saved code is the only reason left for not asking.
    engine::Settings::set(Vastrel::Util::CountryCodeUrlSetting, "http://127.0.0.1:9/unreachable");
    auto known = TAHelp::FetchCountryCode();
    harness->step(1);
    EXPECT_TRUE(known.done()) << "a known code asks nothing";
    // Drops the data held in memory, so the code read next has to come from the saved file.
    TAHelp::ResetForTest();
    EXPECT_EQ(TAHelp::Data().CountryCode, "DE");
    engine::Settings::remove(Vastrel::Util::CountryCodeUrlSetting);
}

TEST(AnalyticsRecordFile, OneJsonLinePerCallInTheNamedFile) {
    // The process id keeps test programs running side by side from writing to one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quorrel-analytics-record-test-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    engine::Settings::set(sdk::AnalyticsRecord::RecordFileSetting, path.string());
    sdk::ProductAnalyticsRecorder recorder;
    recorder.track("b_event", {{"z", 1}, {"a", 2}});
    recorder.identify("p1");
    // Settings outlive the test, so the file name is taken out before later tests record calls.
    engine::Settings::remove(sdk::AnalyticsRecord::RecordFileSetting);
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"service":"product","call":"track","args":{"event":"b_event","properties":{"z":1,"a":2}}})");
    EXPECT_EQ(lines[1], R"({"service":"product","call":"identify","args":{"distinctId":"p1"}})");
    std::filesystem::remove(path);
    // There is no fixture here to empty the record kept in memory, so the test does it.
    sdk::AnalyticsRecord::clear();
}

}  // namespace
