#pragma once

#include <functional>
#include <memory>

#include "online/SaveLoadBaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The sign-in window: one button per provider. It closes as soon as an attempt starts; the
/// provider's own screens and the follow-up come after it.
class SignInUI : public SaveLoadBaseUI {
  public:
    ENGINE_COMPONENT_NAME(SignInUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    engine::Button* appleBtn = nullptr;
    engine::Button* facebookBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::function<void()> okAction;

  private:
    void OnApple();
    void OnFacebook();
    void OnClose();
};

}  // namespace Quorrel
