#include "sdk/notify/NotificationPermission.h"

#include "engine/core/Settings.h"

namespace sdk {
namespace {

std::shared_ptr<NotificationPermission> fromSettings() {
    return std::make_shared<SimulatedNotificationPermission>(
        engine::Settings::getString("notify.simulatedPermission") != "denied");
}

std::shared_ptr<NotificationPermission>& slot() {
    static std::shared_ptr<NotificationPermission> bridge;
    return bridge;
}

}  // namespace

NotificationPermission& NotificationPermission::current() {
    // Made on first use so a --settings file read at start decides it.
    if (!slot()) slot() = fromSettings();
    return *slot();
}

void NotificationPermission::setCurrent(std::shared_ptr<NotificationPermission> bridge) {
    slot() = std::move(bridge);
}

}  // namespace sdk
