#pragma once

#include <memory>

#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The reminder that today's daily puzzle waits: Go leads to it, Close lets the level go on.
class DCRecommendUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(DCRecommendUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Registers the button handlers only.
    void Init();
    void OnGo();

    engine::Button* CloseBtn = nullptr;
    engine::Button* GoBtn = nullptr;
};

}  // namespace Quorrel
