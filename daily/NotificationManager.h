#pragma once

namespace Quorrel {

/// The local reminder notifications. The notification service is not built yet: the calls are
/// recorded and nothing is scheduled.
class NotificationManager {
  public:
    /// Cancels every scheduled reminder.
    static void UnregisterAllNotifications();
    /// Schedules the reminders anew while the notification setting is on.
    static void RegisterNotifications();
};

}  // namespace Quorrel
