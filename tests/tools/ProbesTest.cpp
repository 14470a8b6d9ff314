/*
 * Starts the headless game, runs probe entries by name and compares the log lines they write. Most
 * tests go through ProbesTest::run, which sets the wall clock to kNow, steps frames until the
 * entry ends and returns its Info lines, with the game time of each if asked. Because the clock
 * starts at a fixed moment, dates and time stamps can be compared as text, while measured
 * durations get a small tolerance. The last two tests need no game: they check the catalogue's
 * usage errors and its list of entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/app/ProbeStart.h"
#include "foundation/clock/DateTime.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AudioMng.h"
#include "foundation/data/DataMng.h"
#include "tests/support/GameTestReset.h"
#include "tools/probes/ProbeCatalog.h"
#include "tools/probes/ProbeText.h"

namespace {

using Quorrel::ProbeCatalog;
using Quorrel::ProbeRun;

// 2026-02-10 12:00:00 UTC: a month of 28 days, so day 32 is cut to the
// 28th.
constexpr int64_t kNow = 1770724800000;

/// "HH:MM:SS" of the process's zone (the suite runs in Berlin) at `ms` after the epoch.
std::string localClock(int64_t ms) {
    // Expected clock texts are worked out in the process's zone rather than written down: 0 gives
    // 01:00:00 in Berlin, an hour ahead of UTC.
    const Vastrel::DateTime local = Vastrel::DateTime::FromUnixTimeMilliseconds(ms).ToLocalTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.Hour(), local.Minute(), local.Second());
    return text;
}

std::string indented(const nlohmann::json& j) {
    // Two-space indent is the layout in which the probes log lists and records; a braced list such
    // as {0, 1} arrives here as a JSON array.
    return j.dump(2);
}

/// The plain probes' headless game, as `devtools probe` starts it, on stepped frames.
class ProbesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shared state goes back to its start before the harness exists, and the classic culture
        // gives the month/day/year dates the tests expect.
        Quorrel::GameTestReset::ResetAll();
        Quorrel::ProbeStart::ResetForTest();
        Quorrel::ProbeText::SetCulture(std::locale::classic());
        h = std::make_unique<engine::testing::Harness>(
            engine::testing::HarnessOptions{.scene = Quorrel::ProbeStart::SceneName});
        h->start();
        ASSERT_TRUE(h->runUntil([] { return Quorrel::ProbeStart::IsStarted; }, 30));
        // The registry's own start (the store's products, the event windows) logs on for a while.
        h->step(600);
    }
    void TearDown() override {
        h.reset();
        Quorrel::ProbeText::ResetCulture();
        Quorrel::ProbeStart::ResetForTest();
        Quorrel::GameTestReset::ResetAll();
    }
    /// The entry's log lines, with the game time each was seen at.
    std::vector<std::string> run(const std::string& name, std::vector<double>* at = nullptr) {
        std::vector<std::string> lines;
        // Set again for each entry, because the clock moves on as frames are stepped; without it
        // the expected dates would depend on the entries run before.
        h->platform().wallClockMs = kNow;
        const std::string error = ProbeRun::Run(
            name, {}, [&] { h->step(); },
            [&](const engine::LogEntry& line) {
                // Dropping the other levels before both pushes keeps one time in at for each line
                // in lines.
                if (line.level != engine::LogLevel::Info) return;
                lines.push_back(line.message);
                if (at) at->push_back(engine::Time::unscaledTime());
            });
        EXPECT_EQ(error, "") << name;
        return lines;
    }
    std::unique_ptr<engine::testing::Harness> h;
};

using Lines = std::vector<std::string>;

TEST_F(ProbesTest, EveryPlainEntryLogsItsLines) {
    const auto upTo = [](int n) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < n; ++i) list.push_back(i);
        return list;
    };
    const auto record = [](int x, int y, int z) { return nlohmann::json{{"X", x}, {"Y", y}, {"Z", z}}; };
    const auto startsWith = [](const std::string& line, const std::string& head) {
        // Searching back from position 0 can match only at the very start of the line.
        return line.rfind(head, 0) == 0;
    };
    struct Case {
        std::string name;
        std::function<void(const Lines&)> check;
    };
    // The entries run in this order in one started game, so they share its state; only the wall
    // clock is set back for each.
    const std::vector<Case> cases = {
        {"LinqTest.Test",
         [&](const Lines& l) {
             // Sorted by X, then Y, then Z, and logged as one array in a single message.
             EXPECT_EQ(l, Lines{indented({record(300, 10, 2), record(300, 10, 3), record(300, 20, 2),
                                          record(300, 20, 3), record(400, 20, 3)})});
         }},
        {"ListTest.Test",
         [&](const Lines& l) {
             // b lacks 3 while a, logged after it, still has all five, so the removal did not
             // touch a.
             EXPECT_EQ(l, (Lines{"List: " + indented(upTo(5)), "a.Last: 4",
                                 "List b: " + indented({0, 1, 2, 4}), "List a: " + indented(upTo(5))}));
         }},
        {"CollectionExtensionTest.Test",
         [](const Lines& l) {
             EXPECT_EQ(l, (Lines{"l: [1,2,3,4,5]", "ll: [5,4,3,2,1]"}));
         }},
        {"CollectionExtensionTest.Test1",
         [&](const Lines& l) {
             // The second argument is an end index, not a count: Slice(1, 5) gives 1 to 4, and
             // Slice(5) runs to the last element.
             EXPECT_EQ(l, (Lines{"List: " + indented(upTo(10)), "l.Slice(0, 5): " + indented(upTo(5)),
                                 "l.Slice(1, 5): " + indented({1, 2, 3, 4}),
                                 "l.Slice(5): " + indented({5, 6, 7, 8, 9})}));
         }},
        {"CollectionExtensionTest.Test2",
         [&](const Lines& l) {
             ASSERT_EQ(l.size(), 3u);
             EXPECT_EQ(l[1], "l: " + indented({0, 1}));
             // substr(3) drops the prefix in front of the JSON. The order of the picks is left
             // open, so they are sorted before comparing.
             auto picks = nlohmann::json::parse(l[2].substr(3)).get<std::vector<int>>();
             std::sort(picks.begin(), picks.end());
             EXPECT_EQ(picks, (std::vector<int>{0, 1})) << "both numbers, however many are asked";
         }},
        {"TupleTest.Test",
         [](const Lines& l) {
             EXPECT_EQ(l, (Lines{"song", "1"}));
         }},
        {"DateTimeTest.Test10", [](const Lines& l) { EXPECT_EQ(l, Lines{"monthDiff: 1"}); }},
        {"DateTimeTest.Test9",
         [&](const Lines& l) {
             ASSERT_EQ(l.size(), 2u);
             EXPECT_TRUE(startsWith(l[0], "dateTime: 02/01/26 ")) << l[0];
             EXPECT_TRUE(startsWith(l[1], "dateTime: 02/28/26 ")) << l[1];
         }},
        {"DateTimeTest.Test7", [](const Lines& l) { EXPECT_EQ(l, Lines{"ymdDate: 20260210"}); }},
        {"DateTimeTest.Test12",
         [](const Lines& l) {
             // The epoch is expected in local time, the lowest value as plain midnight with no
             // zone shift.
             EXPECT_EQ(l, (Lines{"dateTime: 01/01/70 " + localClock(0), "dateTime: 01/01/01 00:00:00"}))
                 << "the epoch, then the lowest value";
         }},
        {"DateTimeTest.Test",
         [](const Lines& l) {
             // 739656 is the number of days from 01/01/01 to the day of kNow: 719162 days to the
             // epoch plus the 20494 whole days in kNow.
             EXPECT_EQ(l, (Lines{"01/01/01 00:00:00", "739656"}));
         }},
        {"DateTimeTest.Test13", [](const Lines& l) { EXPECT_EQ(l, Lines{"diffDay: 1880"}); }},
        {"DateTimeTest.Test14", [](const Lines& l) { EXPECT_EQ(l, Lines{"c: 1770724800"}); }},
        {"DateTimeTest.Test15",
         [](const Lines& l) {
             ASSERT_EQ(l.size(), 1u) << l.front();
             const double ms = std::stod(l[0].substr(std::string("Milliseconds: ").size()));
             // The wait is measured across stepped frames, so it may miss 3000 ms by up to 40.
             EXPECT_NEAR(ms, 3000, 40) << l[0];
         }},
        {"DateTimeTest.Test8", [](const Lines& l) { EXPECT_EQ(l.size(), 5u); }},
        {"DateTimeTest.Test1",
         [&](const Lines& l) {
             ASSERT_EQ(l.size(), 2u);
             // Eight of the ten digits of 1770724800 are compared, and in the next line only hours
             // and minutes, so a few seconds of stepping do not matter.
             EXPECT_TRUE(startsWith(l[0], "timeStamp: 17707248")) << l[0];
             EXPECT_TRUE(startsWith(l[1], "dateTime: 02/10/26 " + localClock(kNow).substr(0, 6))) << l[1];
         }},
        {"DateTimeTest.Test11",
         [&](const Lines& l) {
             ASSERT_EQ(l.size(), 2u);
             EXPECT_TRUE(startsWith(l[1], "dateTime: 02/10/26 ")) << l[1];
         }},
        {"UtilTest.Test",
         [&](const Lines& l) {
             ASSERT_EQ(l.size(), 1u);
             // The prefix is 10 characters long, so a longer line means that an id follows it.
             EXPECT_TRUE(startsWith(l[0], "uniqueId: ") && l[0].size() > 10) << l[0];
         }},
        {"StackTest.Test", [](const Lines& l) { EXPECT_TRUE(l.empty()); }},
        {"AsyncAwaitTest.Test",
         [&](const Lines& l) {
             // The stamps differ by 4 seconds of the harness's clock, which moves with the stepped
             // frames.
             EXPECT_EQ(l, (Lines{"t: 1770724800", "l: " + indented(upTo(5)), "t: 1770724804"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(run(c.name));
    }
}

TEST_F(ProbesTest, TheSoundProbeLogsTenTimesWhetherTheSoundIsMutedOrNot) {
    Lines ten;
    for (int i = 0; i < 10; ++i) ten.push_back("AudioTest i: " + std::to_string(i));
    for (const bool muted : {true, false}) {
        Vastrel::AudioMng::Instance()->SetSoundMute(muted);
        EXPECT_EQ(run("AudioTest.TestOld"), ten) << (muted ? "muted" : "heard");
    }
}

TEST_F(ProbesTest, TheIntervalTimerFinishesOnceFiveSecondsAfterItsStart) {
    std::vector<double> at;
    const Lines lines = run("TimerTest.Test", &at);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("Start: 02/10/26 " + localClock(kNow), 0), 0u) << lines.front();
    int finishes = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Finish ", 0) != 0) continue;
        ++finishes;
        // at runs parallel to lines, so at[i] is the game time of this line. The wall clock in the
        // text must agree with it, at kNow plus 5000 ms.
        EXPECT_NEAR(at[i] - at.front(), 5.0, 0.05);
        EXPECT_EQ(lines[i], "Finish 02/10/26 " + localClock(kNow + 5000));
    }
    EXPECT_EQ(finishes, 1);
    // More than 100 progress lines in five seconds is over 20 a second, so progress has to be
    // reported all along the way.
    EXPECT_GT(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Update progress: ", 0) == 0; }),
              100);
}

TEST_F(ProbesTest, TheSegmentProbesRaiseSetBoughtOnEachChangeAndKeepTheRecordInMemory) {
    for (const std::string name : {"UserTypeLogicTest.Test", "UserTypeLogicTest.Test2"}) {
        SCOPED_TRACE(name);
        Lines bought;
        for (const std::string& line : run(name))
            if (line.find("SetBought: ") != std::string::npos) bought.push_back(line);
        // One line for each change, in order: bought first, then not bought.
        ASSERT_EQ(bought.size(), 2u);
        EXPECT_NE(bought[0].find("\"IsBought\":true"), std::string::npos) << bought[0];
        EXPECT_NE(bought[1].find("\"IsBought\":false"), std::string::npos) << bought[1];
    }
    EXPECT_EQ(Quorrel::DataMng::Instance().PlayerData.Cash, 50000);
}

TEST_F(ProbesTest, DatesFollowTheCultureInForce) {
    try {
        // The std::locale constructor throws runtime_error when the system lacks the named locale,
        // and the test is then skipped.
        Quorrel::ProbeText::SetCulture(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    // The ymd form stays the same under the German culture, while the second date turns from
    // 02/28/26 into 28.02.2026. TearDown puts the culture back.
    EXPECT_EQ(run("DateTimeTest.Test7"), Lines{"ymdDate: 20260210"});
    EXPECT_EQ(run("DateTimeTest.Test9").back(), "dateTime: 28.02.2026 " + localClock(kNow));
}

TEST(ProbeCatalogTest, WrongNamesAndArgumentsNameTheExpectedForm) {
    // Gives the error text of whichever step rejects the call, the lookup or the argument check,
    // and an empty string when both accept it.
    const auto message = [](const std::string& name, const std::vector<std::string>& args) -> std::string {
        try {
            ProbeCatalog::Check(ProbeCatalog::Find(name), args);
        } catch (const Quorrel::ProbeUsageError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_NE(message("Nothing.Test", {}).find("no probe entry \"Nothing.Test\""), std::string::npos);
    EXPECT_NE(message("GameNetworkTest.TestJoinRoom", {"player1"})
                  .find("GameNetworkTest.TestJoinRoom PLAYER LEVEL"),
              std::string::npos);
    // Two arguments are the right number here, so the complaint is about the value of the second.
    EXPECT_NE(
        message("GameNetworkTest.TestUpdateVadEridScore", {"7", "ten"}).find("SCORE must be a whole number"),
        std::string::npos);
    EXPECT_EQ(message("GameNetworkTest.TestJoinRoom", {"player1", "12"}), "");
    EXPECT_NE(message("ListTest.Test", {"1"}).find("the form is: ListTest.Test"), std::string::npos);
}

TEST(ProbeCatalogTest, TheListHoldsEveryProbeAndEveryMarkedToolEntry) {
    std::vector<std::string> forms;
    // A form is the entry's name followed by the names of its arguments, if it takes any, so the
    // search below checks both.
    for (const auto& entry : ProbeCatalog::Entries()) forms.push_back(ProbeCatalog::Form(entry));
    for (const std::string want :
         {"AsyncAwaitTest.Test", "AudioTest.TestOld", "DateTimeTest.Test16", "DateTimeTest.Test15",
          "GameNetworkTest.TestBase", "GameNetworkTest.testConcurrency",
          "GameNetworkTest.TestJoinRoom PLAYER LEVEL", "GameNetworkTest.TestUpdateVadEridScore ID SCORE",
          "TimerTest.Test1", "StackTest.Test", "AIConfig.PrintAnalysis", "AIConfig.RestartLastLevel",
          "AIConfig.VerifySeed", "AIConfig.TestLevels"})
        EXPECT_NE(std::find(forms.begin(), forms.end(), want), forms.end()) << want;
}

}  // namespace
