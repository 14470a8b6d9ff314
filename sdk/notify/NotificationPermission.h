#pragma once

#include <memory>

namespace sdk {

/// The system's permission for the app to post notifications.
class NotificationPermission {
  public:
    virtual ~NotificationPermission() = default;
    /// Asks the system for the permission.
    virtual void request() = 0;
    virtual bool isEnabled() = 0;
    /// Opens the app's notification page of the system settings.
    virtual void openSystemSetting() = 0;

    /// By default the stand-in of the "notify.simulatedPermission" setting: granted unless
    /// it reads "denied".
    static NotificationPermission& current();
    /// Replaces the bridge; null puts the default back.
    static void setCurrent(std::shared_ptr<NotificationPermission> bridge);
};

/// The desktop stand-in: asks nothing and reports the permission it was made with.
class SimulatedNotificationPermission : public NotificationPermission {
  public:
    explicit SimulatedNotificationPermission(bool enabled = true) : enabled(enabled) {}
    void request() override { ++requests; }
    bool isEnabled() override { return enabled; }
    void openSystemSetting() override { ++settingOpens; }

    bool enabled;
    int requests = 0;
    int settingOpens = 0;
};

}  // namespace sdk
