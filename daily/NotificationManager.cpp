/*
 * Schedules local reminders through the SDK: one for the next midday or evening slot and ten on
 * later days at the time of day the game was started. RegisterNotifications drives both kinds;
 * each checks the player's setting, works out a local fire time, draws a text and ends in
 * schedule(), which derives the id and records it in notificationIds. Cancelling and clearing go
 * straight to the SDK and leave that list as it is.
 */
#include "daily/NotificationManager.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "sdk/notify/LocalNotifications.h"

namespace Quorrel {

namespace {

constexpr const char* kChannelId = "default";
// Days ahead, not gaps between reminders. The values must stay distinct and above 0, because the
// delay is also the id offset and 0 belongs to the same-day reminder.
constexpr std::array<int, 10> kDailyDelays{1, 2, 3, 4, 5, 7, 10, 15, 20, 30};

constexpr std::array<const char*, 6> kTexts{
    "Need a break? Just start the game!", "Need a cheer-up? Get an all-day charge!",
    "Keep your mind sharp with Quorrel!", "Big and sweet rewards awaits you! Collect coins right now!",
    "Gift only for you! Now get it!",     "You\u2019re lucky. A daily gift awaits!",
};
// The same-day reminder draws from the first three texts only, the daily ones from all six, so the
// order of kTexts matters: a text that speaks of a daily gift belongs in the second half.
constexpr int kSameDayTexts = 3;

bool settingOn() {
    return DataMng::Instance().SettingData.Notification();
}

sdk::LocalFireTime fireTime(const Vastrel::DateTime& t) {
    return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()};
}

// The same-day reminder gets id 20000 and the daily ones 20001 to 20030. A delay of 10000 or more
// would run into the next id range.
void schedule(int delayDay, const char* text, const Vastrel::DateTime& at) {
    const int id = NotificationManager::RemindDailyBonusNotificationID + delayDay;
    sdk::LocalNotifications::current().schedule({.id = id,
                                                 .title = "Quorrel",
                                                 .text = text,
                                                 .smallIcon = "icon_s",
                                                 .largeIcon = "icon_l",
                                                 .fireTime = fireTime(at),
                                                 .channel = kChannelId});
    NotificationManager::notificationIds.push_back(id);
}

// Keeps the calendar day of `date` and replaces its time of day, with seconds zeroed; the result
// is marked as local time.
Vastrel::DateTime atTime(const Vastrel::DateTime& date, int hour, int minute) {
    return {date.Year(), date.Month(), date.Day(), hour, minute, 0, 0, Vastrel::DateTimeKind::Local};
}

}  // namespace

void NotificationManager::RegisterNotifications(const Vastrel::DateTime& startTime) {
    // The channel is registered before anything is scheduled because each reminder names it by
    // kChannelId. This happens even when the setting is off and nothing gets scheduled.
    sdk::LocalNotifications::current().registerChannel({.id = kChannelId,
                                                        .name = "Default Channel",
                                                        .description = "Generic notifications",
                                                        .importance = 3});
    RegisterWordNotification(0);
    for (int days : kDailyDelays) RegisterDailyNotification(days, startTime);
}

void NotificationManager::RegisterWordNotification(int delayDay) {
    if (!settingOn()) return;
    const Vastrel::DateTime now = Vastrel::DateTimeUtil::Now();
    // Cuts the fraction of a second, so the comparisons below work on whole seconds.
    const Vastrel::DateTime t = now.AddTicks(-(now.Ticks() % Vastrel::TimeSpan::TicksPerSecond));
    const Vastrel::DateTime noon = atTime(t, 12, 30);
    const Vastrel::DateTime evening = atTime(t, 19, 30);
    Vastrel::DateTime at;
    // Takes the next free slot: at 09:00 the reminder goes to 12:30 today, at 15:00 to 19:30
    // today, at 21:00 to 12:30 tomorrow.
    if (t < noon)
        at = noon;
    else if (noon < t && t < evening)
        at = evening;
    else
        at = atTime(t.AddDays(1), 12, 30);
    // Debug mode overrides the chosen slot, so the reminder can be seen half a minute after
    // scheduling.
    if (Vastrel::AppConfig::debugMode) at = now.AddSeconds(30);
    engine::Log::info("RegisterWordNotification " + at.ToString("yyyy-MM-dd HH:mm:ss"));
    schedule(delayDay, kTexts[engine::UnseededRandom::range(0, kSameDayTexts)], at);
}

void NotificationManager::RegisterDailyNotification(int delayDay, const Vastrel::DateTime& startTime) {
    if (!settingOn()) return;
    // The day counts from now, while hour and minute come from startTime. With a start at 18:45:20
    // and a delay of 5 on the 3rd, the reminder fires on the 8th at 18:45:00.
    const Vastrel::DateTime day = Vastrel::DateTimeUtil::Now().AddDays(delayDay);
    const Vastrel::DateTime at = atTime(day, startTime.Hour(), startTime.Minute());
    engine::Log::info("RegisterDailyNotification " + at.ToString("yyyy-MM-dd HH:mm:ss"));
    schedule(delayDay, kTexts[engine::UnseededRandom::range(0, static_cast<int>(kTexts.size()))], at);
}

void NotificationManager::UnregisterAllNotifications() {
    sdk::LocalNotifications::current().cancelAll();
}

void NotificationManager::ClearNotifications() {
    engine::Log::info("ClearNotifications");
    sdk::LocalNotifications::current().clearShown();
}

void NotificationManager::NotificationMessage(const char*, const char*, const Vastrel::DateTime&) {}

void NotificationManager::PrintNotification() {
    engine::Log::info("PrintNotification");
}

}  // namespace Quorrel
