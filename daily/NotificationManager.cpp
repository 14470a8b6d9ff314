#include "daily/NotificationManager.h"

#include "foundation/core/CallSpy.h"

namespace Quorrel {

void NotificationManager::UnregisterAllNotifications() {
    Vastrel::CallSpy::Record("NotificationManager::UnregisterAllNotifications");
}

void NotificationManager::RegisterNotifications() {
    Vastrel::CallSpy::Record("NotificationManager::RegisterNotifications");
}

}  // namespace Quorrel
