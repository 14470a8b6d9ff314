#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

class RateUI;

/// One star of the rate screen; the screen numbers the stars 1 to 5.
class RateStarWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RateStarWidget)

    void awake() override;
    void start() override;
    void OnClickStar();
    /// Lights the star or puts it out.
    void Select(bool lit);

    engine::Node* BrightStarObj = nullptr;
    engine::Button* StarButton = nullptr;
    Quorrel::RateUI* RateUI = nullptr;
    int StarId = 0;
};

}  // namespace Quorrel
