#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The out-of-time dialog "OutOfTimeUI" of a timed daily level: buy ten more seconds or give
/// up. Unreachable while timed mode is off, kept for when it comes back.
class OutOfTimeUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(OutOfTimeUI)

    engine::Button* GiveUpBtn = nullptr;
    engine::Button* AddTimeBtn = nullptr;
    engine::Text* TextAddTime = nullptr;
    engine::Text* TextCostCoin = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// The clock restarts from ten seconds: bought time replaces what is left, never adds to it.
    void OnAddTime();
    void OnGiveUp();
};

}  // namespace Quorrel
