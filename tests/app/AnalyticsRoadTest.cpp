// A new player's first two levels, headless through the real hit test, read back from the
// analytics services' JSON-lines record: what every service was told, in order, and that no
// build key or app id reached the record or the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/app/GameStart.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "sdk/analytics/AnalyticsRecord.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/app/PlayerRoad.h"

using engine::testing::Harness;

namespace {

using Json = nlohmann::ordered_json;

std::string top() {
    return apptest::Road::top();
}
Quorrel::GameCtrl& ctrl() {
    return Quorrel::GameCtrl::Instance();
}

// A missing screen gives false too, since casting a null pointer yields null, so this can be
// polled before the screen exists.
bool clearTakesTaps() {
    auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(apptest::Road::ui().GetUIByName("LevelclearUI"));
    return clear && clear->getCanClick();
}

// Parses each line as a JSON document of its own; a broken line throws and fails the test. A file
// that can't be opened gives an empty list, which the caller has to check for.
std::vector<Json> readRecord(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

/// The index of the first product-analytics event whose name passes `pred`, or -1.
template <class Pred>
long firstTrack(const std::vector<Json>& lines, Pred pred) {
    // The index counts the lines of all services, not just the product events, so two results can
    // be compared as positions in time.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["service"] == "product" && lines[i]["call"] == "track" &&
            pred(lines[i]["args"]["event"].get<std::string>()))
            return static_cast<long>(i);
    // Callers must rule out -1 before comparing: a missing event would otherwise count as earlier
    // than everything else.
    return -1;
}

/// Whether any service was handed `name` as a value (an event name of its own calls).
[[maybe_unused]] bool anyServiceWasTold(const std::vector<Json>& lines, const std::string& name) {
    // The quotes make this a match of the whole text: "af_level" is not found inside
    // "af_level_complete".
    const std::string quoted = "\"" + name + "\"";
    return std::any_of(lines.begin(), lines.end(), [&](const Json& l) {
        return l["service"] != "product" && l["args"].dump().find(quoted) != std::string::npos;
    });
}

/// Every key and app id of the build settings: the text values under a name that says so.
void collectSecrets(const Json& node, const std::string& name, std::vector<std::string>& out) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (node.is_object() || node.is_array()) {
        // The path grows with each object level, while array elements keep the name of their
        // array. From an empty root name, {"ads": {"appKey": "..."}} reaches its text as
        // ".ads.appKey", and since the whole path is searched, a text below a parent with "key" in
        // its name is collected too.
        for (const auto& [key, value] : node.items())
            collectSecrets(value, node.is_object() ? name + "." + key : name, out);
    } else if (node.is_string() && node.get<std::string>().size() >= 6 &&
               (lower.find("key") != std::string::npos || lower.find("appid") != std::string::npos ||
                lower.find("app_id") != std::string::npos)) {
        // Texts under six characters don't get this far; so short a search text could turn up in
        // the record or the log by chance.
        out.push_back(node.get<std::string>());
    }
}

TEST(AnalyticsRoad, FirstTwoLevelsReachTheServicesInOrderWithoutKeys) {
    Harness h(apptest::offline());
    apptest::Road road(h);
    const auto record = h.platform().dataFolder() / "analytics.jsonl";
    // Set before the engine starts, so that the calls made during the start sequence are in the
    // file as well.
    engine::Settings::set(sdk::AnalyticsRecord::RecordFileSetting, record.string());
    // Raised before the start so that early messages are less likely to be pushed out before the
    // search for keys at the end.
    engine::Log::setMemoryCapacity(1 << 20);
    engine::Log::clearMemory();

    h.engine().start("Main");
    // Being started is not enough: the taps below need a level that is already running.
    ASSERT_TRUE(h.runUntil([] { return Quorrel::GameStart::IsStarted && ctrl().isGaming; }, 30));
    ASSERT_EQ(ctrl().PlayingLevelId, 1);

    // Level 1 and its tutorial, won by making triples.
    road.winTappingTheTutorialMask(80);
    ASSERT_TRUE(road.ready("LevelclearUI", 10)) << "top is " << top();
    // The screen can be open and still refuse clicks, so the tap waits until it takes them.
    ASSERT_TRUE(h.runUntil([] { return clearTakesTaps(); }, 10));
    ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();

    // Level 2, its tutorial answered, then the tray filled without a triple until it is lost.
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    ASSERT_TRUE(h.runUntil([] { return ctrl().isGaming && ctrl().PlayingLevelId == 2; }, 10));
    // Each pass deals with whichever screen is open: a won level is continued, a tutorial is
    // followed, and otherwise a tile is tapped. The limit of 400 passes turns a game that is never
    // lost into a failed check below instead of an endless loop.
    for (int taps = 0; taps < 400 && !apptest::screenOpen("OutOfSpaceUI"); ++taps) {
        if (apptest::screenOpen("LevelclearUI")) {
            // The early levels help: a level won on the way leads to the next one.
            ASSERT_TRUE(road.ready("LevelclearUI", 10));
            ASSERT_TRUE(h.runUntil([] { return clearTakesTaps(); }, 10));
            ASSERT_TRUE(road.tapIn("LevelclearUI", {"ContinueBtn"}));
            // The result is not asserted; if the level isn't ready yet, the next pass simply looks
            // at the open screen again.
            h.runUntil([] { return ctrl().isGaming && ctrl().canClick; }, 10);
        } else if (apptest::screenOpen("GuideUI")) {
            road.followTutorial();
        } else if (!road.tapTile(false)) {
            // No tile could be tapped just now, so ten frames pass before the next try.
            h.step(10);
        }
    }
    ASSERT_TRUE(road.ready("OutOfSpaceUI", 10)) << "top is " << top();
    ASSERT_TRUE(road.tapIn("OutOfSpaceUI", {"GiveUpBtn"}));
    // Declining may bring up the same screen again, so up to four pages are dismissed; the loop
    // ends as soon as the screen no longer becomes ready.
    for (int page = 0; page < 4 && road.ready("LevelFailUI"); ++page) {
        ASSERT_TRUE(road.tapIn("LevelFailUI", {"cancelBtn", "cancelBtnN"}));
        h.step(30);
    }
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();

    const std::vector<Json> lines = readRecord(record);
    ASSERT_FALSE(lines.empty()) << record;
    const long install = firstTrack(lines, [](const std::string& e) { return e == "app_install"; });
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix:
    // "level_succ" passes, a name with "level_" further in does not.
    const long firstLevel = firstTrack(lines, [](const std::string& e) { return e.rfind("level_", 0) == 0; });
    // Both events must exist before their order means anything: an install index of -1 would pass
    // the comparison.
    ASSERT_GE(install, 0);
    ASSERT_GE(firstLevel, 0);
    EXPECT_LT(install, firstLevel) << "the install comes before any level event";

    const long succ = firstTrack(lines, [](const std::string& e) { return e == "level_succ"; });
    ASSERT_GE(succ, 0);
    // The first win in the record is level 1's, even when the loop above won further levels before
    // losing one.
    const Json& won = lines[succ]["args"]["properties"];
    EXPECT_EQ(won["playing_level_id"], 1);
    for (const char* start : {"level_stage", "start_cash", "start_hint_num", "start_energy"})
        EXPECT_TRUE(won.contains(start)) << "level_succ lacks its start entry " << start;
    EXPECT_GE(firstTrack(lines, [](const std::string& e) { return e.rfind("level_fail", 0) == 0; }), 0);

    // The search runs over the same list, so the distance from its beginning is an index
    // comparable with that of the install.
    const auto identified = std::find_if(lines.begin(), lines.end(), [](const Json& l) {
        return l["service"] == "product" && l["call"] == "identify";
    });
    ASSERT_NE(identified, lines.end());
    EXPECT_LT(identified - lines.begin(), install) << "the player is known before the first event";

    // Each service's level milestones.
    EXPECT_TRUE(anyServiceWasTold(lines, "gfb_level1_complete"));
    EXPECT_TRUE(anyServiceWasTold(lines, "af_level_complete"));
    EXPECT_TRUE(anyServiceWasTold(lines, "fb_mobile_level_achieved"));

    std::vector<std::string> secrets;
    std::ifstream settings(QUORREL_RESOURCES_DIR "/Settings/build.json");
    collectSecrets(Json::parse(settings), "", secrets);
    // With nothing collected, the loop below would pass without checking anything.
    ASSERT_FALSE(secrets.empty());
    std::ifstream in(record);
    // The record is searched as raw text rather than parsed, so a key is found wherever it stands,
    // in a name, a value or a nested object.
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto logged = engine::Log::memory();
    for (const std::string& secret : secrets) {
        EXPECT_EQ(recorded.find(secret), std::string::npos) << "a build key or app id in the record";
        for (const auto& entry : logged)
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << "a build key or app id in the log";
    }
    // The log is shared by the process, so the raised capacity must not carry over to later tests.
    engine::Log::setMemoryCapacity(10000);
}

}  // namespace
