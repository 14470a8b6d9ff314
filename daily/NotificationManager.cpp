#include "daily/NotificationManager.h"

#include "sdk/notify/Notifications.h"

namespace Quorrel {

void NotificationManager::UnregisterAllNotifications() {
    sdk::Notifications::current().cancelAll();
}

void NotificationManager::RegisterNotifications() {
    sdk::Notifications::current().scheduleReminders();
}

}  // namespace Quorrel
