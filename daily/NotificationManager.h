#pragma once

namespace Quorrel {

/// The local reminder notifications, through the platform's notification service.
class NotificationManager {
  public:
    /// Cancels every scheduled reminder.
    static void UnregisterAllNotifications();
    /// Schedules the reminders anew while the notification setting is on.
    static void RegisterNotifications();
};

}  // namespace Quorrel
