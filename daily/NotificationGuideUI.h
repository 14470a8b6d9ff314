#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// Shows the way to the system settings when the system blocks the app's notifications.
class NotificationGuideUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(NotificationGuideUI)

    void OnCreate() override;
    void RegisterEventMessage() override;

    engine::Button* ContinueBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
};

}  // namespace Quorrel
