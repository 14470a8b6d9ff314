/*
 * Checks the prompt that asks the player to turn reminders back on, and how the reminder setting
 * follows the system permission. The prompt depends on three stored values: the registered flag,
 * the setting itself and the time the prompt was last shown. The permission is simulated and must
 * be in place before Init, which requests it. After that a return to the foreground or a timed
 * check can switch the setting off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "daily/TurnOnNotificationLogic.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "sdk/notify/NotificationPermission.h"
#include "tests/support/GameTestReset.h"

namespace {

using Vastrel::DateTime;
using Vastrel::DateTimeKind;

/// Fresh records and a device clock the test sets.
class NotificationTurnOnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    void setNow(const DateTime& t) { h->platform().wallClockMs = Vastrel::DateTimeUtil::GetTimeStamp(t); }
    static Quorrel::TurnOnNotificationLogic& logic() {
        return Quorrel::LogicMng::Instance().TurnOnNotificationLogic;
    }
    static Quorrel::SettingData& setting() { return Quorrel::DataMng::Instance().SettingData; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }

    std::unique_ptr<engine::testing::Harness> h;
};

TEST_F(NotificationTurnOnTest, ThePromptWaitsSeventyTwoHoursOfClockTime) {
    const DateTime shown(2026, 3, 27, 10, 0, 0, 0, DateTimeKind::Local);
    other().IsRegisterNotification = true;
    other().TurnNotificationTipTime = shown;
    setting().SetNotification(false);
    // Summer time begins within these three days: hours, not calendar readings, count.
    struct Case {
        double hours;
        bool due;
    };
    for (const Case c : {Case{71, false}, Case{71.99, false}, Case{72, true}, Case{200, true}}) {
        // Elapsed time is added to the timestamp itself. After 71 hours the local clock already
        // reads 10:00 three days later, because an hour was skipped, yet the prompt is not due.
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(shown) + static_cast<int64_t>(c.hours * 3600 * 1000);
        EXPECT_EQ(logic().IsNeedToShow(), c.due) << c.hours;
    }
    // The clock still stands at 200 hours, so each refusal below comes from the one value just
    // changed.
    setting().SetNotification(true);
    EXPECT_FALSE(logic().IsNeedToShow()) << "the reminders are on";
    setting().SetNotification(false);
    other().IsRegisterNotification = false;
    EXPECT_FALSE(logic().IsNeedToShow()) << "never registered";
}

TEST_F(NotificationTurnOnTest, AWithdrawnPermissionSwitchesTheSettingOffOnReturnAndAfterAMinute) {
    auto permission = std::make_shared<sdk::SimulatedNotificationPermission>(true);
    sdk::NotificationPermission::setCurrent(permission);
    logic().Init();
    EXPECT_EQ(permission->requests, 1);
    EXPECT_TRUE(other().IsRegisterNotification);

    // Withdrawing the permission changes nothing by itself; the setting follows when the
    // foreground event is triggered.
    permission->enabled = false;
    Vastrel::Track::EnterForegroundTrackEvent back;
    back.Trigger();
    EXPECT_FALSE(setting().Notification());

    // Turned on again while the permission is still missing, so this time the periodic check alone
    // has to switch it off, with no foreground event.
    setting().SetNotification(true);
    h->step(30);
    EXPECT_TRUE(setting().Notification()) << "the minute has not run out";
    ASSERT_TRUE(h->runUntil([] { return !setting().Notification(); }, 61.0));
}

TEST_F(NotificationTurnOnTest, AConfirmedSwitchSurvivesARestart) {
    setting().SetNotification(false);
    // Stores the off state first. If the confirmation changed just the value in memory, the reload
    // would bring back off.
    setting().Save();
    logic().OpenSettingNotification();
    // Drops the records in memory, so the next access has to load what was stored.
    Quorrel::DataMng::ResetForTest();
    EXPECT_TRUE(Quorrel::DataMng::Instance().SettingData.Notification());
}

}  // namespace
