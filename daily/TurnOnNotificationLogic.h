#pragma once

#include <memory>

namespace Vastrel {
class TavoTimer;
namespace Track {
class TrackEvent;
}
}  // namespace Vastrel

namespace Quorrel {

/// The prompt to turn the reminders back on: due only while `Control` holds it due.
class TurnOnNotificationLogic {
  public:
    struct Controls {
        bool needToShow = false;
    };
    static Controls Control;

    /// Listens, with Low priority, to "EnterForeground", registers the app for notifications
    /// and starts the one-shot 60-second timer (a new one each start).
    void Init();
    void OnEnterForeground(Vastrel::Track::TrackEvent& e);
    bool IsNeedToShow() const { return Control.needToShow; }
    /// Opens "NotificationTurnOnUI" and stamps the prompt.
    void Show();
    /// The reminders are switched on.
    void OpenSettingNotification();
    /// Only the Apple build guides the player to the system settings.
    bool IsNeedToShowNotificationGuideUI() const { return false; }

    std::shared_ptr<Vastrel::TavoTimer> timer;
    /// The 60-second timer has run out in this start.
    bool isTimeUp = false;
};

inline TurnOnNotificationLogic::Controls TurnOnNotificationLogic::Control{};

}  // namespace Quorrel
