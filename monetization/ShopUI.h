#pragma once

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The full-screen shop: a title and a back button that closes it.
class ShopUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(ShopUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    engine::Text* TitleText = nullptr;
    engine::Button* BackBtn = nullptr;
};

}  // namespace Quorrel
