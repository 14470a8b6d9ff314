#pragma once

#include "sdk/notify/NotificationPermission.h"

namespace Vastrel {

/// The system's notification permission as the game asks it.
class Notification {
  public:
    static void Register() { sdk::NotificationPermission::current().request(); }
    static bool IsEnabled() { return sdk::NotificationPermission::current().isEnabled(); }
    static void OpenSystemSetting() { sdk::NotificationPermission::current().openSystemSetting(); }
};

}  // namespace Vastrel
