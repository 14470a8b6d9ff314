#pragma once

#include <memory>

#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The announcement that the daily challenge is open, with one button that leads to it.
class DCUnlockUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(DCUnlockUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Registers the button handlers only.
    void Init();
    void OnGo();

    engine::Button* GoBtn = nullptr;
};

}  // namespace Quorrel
