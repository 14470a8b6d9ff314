#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

/// The offer button with the time left, on the home page and the in-game screen: full size
/// while an offer runs, scaled to nothing otherwise so its layout row closes up.
class OfferWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(OfferWidget)

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void Refresh();
    void OnClick();

    engine::Text* ShowLastTime = nullptr;
    engine::Node* ShopItem = nullptr;
    engine::Button* ThisBtn = nullptr;
    bool isCanClick = true;

  private:
    std::shared_ptr<Vastrel::TavoTimer> timer;
};

}  // namespace Quorrel
