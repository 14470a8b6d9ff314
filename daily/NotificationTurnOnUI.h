#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// Asks a player who switched the reminders off to switch them on again.
class NotificationTurnOnUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(NotificationTurnOnUI)

    void OnCreate() override;
    void RegisterEventMessage() override;
    void OnSure();

    engine::Button* SureBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
};

}  // namespace Quorrel
