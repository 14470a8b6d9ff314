#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// Invites the player to the store page; a forced update leaves no way to close it.
class UpdateAppUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(UpdateAppUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    engine::Button* CloseBtn = nullptr;
    engine::Button* UpdateBtn = nullptr;
};

}  // namespace Quorrel
