#pragma once

#include <vector>

#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The local reminders: scheduled while the game is away, cancelled whenever it is in front.
class NotificationManager {
  public:
    static constexpr int RemindPlayNotificationID = 10000;
    /// A reminder's id is this plus its delay in days.
    static constexpr int RemindDailyBonusNotificationID = 20000;
    static constexpr int RemindHintNotificationID = 30000;
    static constexpr int RemindRewardNotificationID = 40000;
    /// Every id scheduled in this run, in order.
    static inline std::vector<int> notificationIds;

    /// The channel, then the same-day reminder and the ten daily ones. The daily reminders fire
    /// at the hour and minute of `startTime`, the moment this run of the game finished starting.
    static void RegisterNotifications(const Vastrel::DateTime& startTime);
    static void RegisterWordNotification(int delayDay);
    static void RegisterDailyNotification(int delayDay, const Vastrel::DateTime& startTime);
    static void UnregisterAllNotifications();
    static void ClearNotifications();
    static void NotificationMessage(const char* title, const char* message, const Vastrel::DateTime& newDate);
    static void PrintNotification();
};

}  // namespace Quorrel
