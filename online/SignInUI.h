#pragma once

#include <functional>
#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The sign-in window: one button per provider. It closes as soon as an attempt starts; the
/// provider's own screens and the follow-up come after it.
class SignInUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(SignInUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    engine::Button* appleBtn = nullptr;
    engine::Button* facebookBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::function<void()> okAction;
    /// Runs when the window closes.
    std::function<void()> closeAction;

  private:
    void OnApple();
    void OnFacebook();
    void OnClose();
    void closeUI();
};

}  // namespace Quorrel
