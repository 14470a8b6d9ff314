/*
 * Checks which reminders are scheduled when the player leaves the game: their times, texts, icons
 * and channel. A recorder takes the place of the notification service; leave() clears and
 * registers again, then copies the recorder's list into the fixture. Tests look entries up by id,
 * where 20000 is the same-day reminder and 20000 plus a number of days is a later one. The clock
 * has to be set before leave(), because fire times are worked out at registration.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "daily/NotificationManager.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "sdk/notify/LocalNotifications.h"
#include "tests/support/GameTestReset.h"

namespace {

using Quorrel::NotificationManager;
using Vastrel::DateTime;
using Vastrel::DateTimeKind;

// The same-day reminder must use one of these; the later reminders draw on them and on three more.
const std::set<std::string> kSameDay = {"Need a break? Just start the game!",
                                        "Need a cheer-up? Get an all-day charge!",
                                        "Keep your mind sharp with Quorrel!"};

/// A recorder for the service, a device clock the test sets and release-build timing.
class NotificationScheduleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        recorder = sdk::NotificationRecorder::install();
        // Debug mode moves the same-day reminder to 30 seconds ahead, which would spoil the clock
        // times expected here.
        Vastrel::AppConfig::debugMode = false;
    }
    void TearDown() override {
        // The flag is global, so the saved value is put back for tests that run later in the same
        // process.
        Vastrel::AppConfig::debugMode = buildDebug;
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    void setNow(const DateTime& t) { h->platform().wallClockMs = Vastrel::DateTimeUtil::GetTimeStamp(t); }
    static DateTime at(int y, int m, int d, int hh, int mm, int ss = 0) {
        return {y, m, d, hh, mm, ss, 0, DateTimeKind::Local};
    }
    static sdk::LocalFireTime fire(int y, int m, int d, int hh, int mm) { return {y, m, d, hh, mm, 0}; }
    // The pointer refers into pending and becomes invalid at the next leave(). It is null when no
    // entry has that id.
    const sdk::ScheduledNotification* find(int id) const {
        for (const auto& n : pending)
            if (n.id == id) return &n;
        return nullptr;
    }
    /// As the app root does when the game goes away.
    void leave(const DateTime& startTime) {
        NotificationManager::UnregisterAllNotifications();
        NotificationManager::RegisterNotifications(startTime);
        // This is a copy, so it keeps the last departure's list even after the recorder has been
        // cleared.
        pending = recorder->pending();
    }

    // Read when the fixture is constructed, before SetUp changes the flag, so it holds the build's
    // own value.
    const bool buildDebug = Vastrel::AppConfig::debugMode;
    std::unique_ptr<engine::testing::Harness> h;
    std::shared_ptr<sdk::NotificationRecorder> recorder;
    std::vector<sdk::ScheduledNotification> pending;
};

TEST_F(NotificationScheduleTest, TheSameDayReminderTakesTheNextOfNoonAndEvening) {
    struct Case {
        int hh, mm, ss;
        sdk::LocalFireTime expected;
    };
    // At 12:29:59 the 12:30 slot is still ahead, at 15:00 the 19:30 one is next, and at 22:00 both
    // have passed, so the reminder moves to 12:30 the next day.
    const Case cases[] = {
        {11, 0, 0, fire(2026, 5, 10, 12, 30)},  {12, 29, 59, fire(2026, 5, 10, 12, 30)},
        {12, 30, 0, fire(2026, 5, 11, 12, 30)}, {15, 0, 0, fire(2026, 5, 10, 19, 30)},
        {19, 30, 0, fire(2026, 5, 11, 12, 30)}, {22, 0, 0, fire(2026, 5, 11, 12, 30)},
    };
    for (const Case& c : cases) {
        setNow(at(2026, 5, 10, c.hh, c.mm, c.ss));
        leave(at(2026, 5, 10, 8, 15));
        const auto* n = find(20000);
        ASSERT_NE(n, nullptr) << c.hh << ":" << c.mm;
        EXPECT_EQ(n->fireTime, c.expected) << c.hh << ":" << c.mm << ":" << c.ss;
        EXPECT_TRUE(kSameDay.count(n->text)) << n->text;
    }
}

TEST_F(NotificationScheduleTest, LeavingSchedulesElevenRemindersAtTheStartTimeOnTheDefaultChannel) {
    setNow(at(2026, 5, 10, 21, 0));
    // The 42 seconds of the start time are dropped: reminders fire at 8:15:00.
    leave(at(2026, 5, 10, 8, 15, 42));
    // One same-day reminder plus the ten later ones checked in the loop.
    ASSERT_EQ(pending.size(), 11u);
    ASSERT_EQ(recorder->channels.size(), 1u);
    const sdk::NotificationChannel channel{
        .id = "default", .name = "Default Channel", .description = "Generic notifications", .importance = 3};
    EXPECT_EQ(recorder->channels[0], channel);
    EXPECT_EQ(find(20000)->fireTime, fire(2026, 5, 11, 12, 30));
    for (int days : {1, 2, 3, 4, 5, 7, 10, 15, 20, 30}) {
        const auto* n = find(20000 + days);
        ASSERT_NE(n, nullptr) << days;
        // Counting from noon keeps the date right even if a clock change shifts the result by an
        // hour.
        const DateTime day = at(2026, 5, 10, 12, 0).AddDays(days);
        EXPECT_EQ(n->fireTime, fire(day.Year(), day.Month(), day.Day(), 8, 15)) << days;
        EXPECT_EQ(n->title, "Quorrel");
        EXPECT_EQ(n->smallIcon, "icon_s");
        EXPECT_EQ(n->largeIcon, "icon_l");
        EXPECT_EQ(n->channel, "default");
    }
}

TEST_F(NotificationScheduleTest, EveryDailyTextIsUsedAndTheApostropheIsTypographic) {
    std::set<std::string> texts;
    setNow(at(2026, 5, 10, 21, 0));
    // Thirty departures with ten later reminders each give 300 texts, plenty for all six to turn
    // up.
    for (int i = 0; i < 30; ++i) {
        leave(at(2026, 5, 10, 8, 15));
        for (const auto& n : pending)
            if (n.id != 20000) texts.insert(n.text);
    }
    std::set<std::string> expected = kSameDay;
    // The three escaped bytes are the UTF-8 form of the curly apostrophe, U+2019. The r after the
    // last escape is not a hex digit, so the escape ends where it should.
    expected.insert({"Big and sweet rewards awaits you! Collect coins right now!",
                     "Gift only for you! Now get it!", "You\xE2\x80\x99re lucky. A daily gift awaits!"});
    EXPECT_EQ(texts, expected);
}

TEST_F(NotificationScheduleTest, OnlyTheLastDepartureStaysPending) {
    setNow(at(2026, 5, 10, 11, 0));
    leave(at(2026, 5, 10, 8, 15));
    NotificationManager::UnregisterAllNotifications();  // back in front
    EXPECT_TRUE(recorder->pending().empty());
    // The later hour gives the second departure a different same-day time, 19:30 instead of 12:30,
    // which shows whose reminder is left. The count of 11 rules out a mix of both.
    setNow(at(2026, 5, 10, 15, 0));
    leave(at(2026, 5, 10, 8, 15));
    ASSERT_EQ(pending.size(), 11u);
    EXPECT_EQ(find(20000)->fireTime, fire(2026, 5, 10, 19, 30)) << "the second departure's reminder";
}

TEST_F(NotificationScheduleTest, WithTheSettingOffOnlyTheChannelIsRegistered) {
    // Switching the setting off stops the reminders but not the channel registration.
    Quorrel::DataMng::Instance().SettingData.SetNotification(false);
    setNow(at(2026, 5, 10, 11, 0));
    leave(at(2026, 5, 10, 8, 15));
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(recorder->channels.size(), 1u);
}

TEST_F(NotificationScheduleTest, DaysAheadAreCalendarDaysAcrossAMonthEndAndAClockChange) {
    // Summer time begins on 29 March in the test zone.
    setNow(at(2026, 3, 15, 21, 0));
    // Fifteen days on is 30 March, the day after the change. Adding fixed 24-hour days would give
    // 9:15 there; the start time of 8:15 must hold.
    leave(at(2026, 3, 15, 8, 15));
    EXPECT_EQ(find(20030)->fireTime, fire(2026, 4, 14, 8, 15));
    EXPECT_EQ(find(20020)->fireTime, fire(2026, 4, 4, 8, 15));
    EXPECT_EQ(find(20015)->fireTime, fire(2026, 3, 30, 8, 15));
}

TEST_F(NotificationScheduleTest, DebugBuildsFireTheSameDayReminderThirtySecondsOut) {
    Vastrel::AppConfig::debugMode = true;
    setNow(at(2026, 5, 10, 11, 0));
    leave(at(2026, 5, 10, 8, 15));
    EXPECT_EQ(find(20000)->fireTime, (sdk::LocalFireTime{2026, 5, 10, 11, 0, 30}));
    EXPECT_EQ(find(20001)->fireTime, fire(2026, 5, 11, 8, 15)) << "the daily ones keep the start time";
}

TEST_F(NotificationScheduleTest, TheRecordFileFollowsThePendingList) {
    // Has to be on before leave(), since the file is written as reminders are registered.
    engine::Settings::set("notify.recordFile", true);
    const auto file = h->platform().dataFolder() / "notifications.jsonl";
    // Reads the file afresh on each call, one JSON object per line. A malformed line throws and
    // fails the test.
    const auto lines = [&] {
        std::ifstream in(file);
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    };
    setNow(at(2026, 5, 10, 21, 0));
    leave(at(2026, 5, 10, 8, 15));
    const auto written = lines();
    ASSERT_EQ(written.size(), 11u);
    // The 30-day reminder is written last; 30 days after 10 May is 9 June.
    EXPECT_EQ(written.back()["id"], 20030);
    EXPECT_EQ(written.back()["fireTime"], "2026-06-09 08:15:00");
    EXPECT_EQ(written.back()["channel"], "default");
    NotificationManager::UnregisterAllNotifications();
    // Cancelling must empty the file too, not just the list in memory.
    EXPECT_TRUE(lines().empty());
}

}  // namespace
