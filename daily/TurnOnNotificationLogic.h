#pragma once

#include <memory>

namespace Vastrel {
class TavoTimer;
namespace Track {
class TrackEvent;
}
}  // namespace Vastrel

namespace Quorrel {

/// Follows the system permission and asks, at most once in 72 hours, a player who switched
/// the reminders off to switch them back on.
class TurnOnNotificationLogic {
  public:
    /// Listens, with Low priority, to "EnterForeground", registers the app for notifications
    /// and starts the one-shot 60-second check (a new one each start).
    void Init();
    void OnEnterForeground(Vastrel::Track::TrackEvent& e);
    /// A withdrawn system permission switches the setting off.
    void UpdateSettingNotification();
    void RegisterForNotification();
    bool IsNeedToShow() const;
    /// Opens "NotificationTurnOnUI" and stamps the prompt.
    void Show();
    /// Switches the reminders on; on the Apple build a blocked app is shown the way to the
    /// system settings.
    void OpenSettingNotification();
    bool IsNeedToShowNotificationGuideUI() const;

    std::shared_ptr<Vastrel::TavoTimer> timer;
};

}  // namespace Quorrel
