#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class DoubleItemTip;

/// The double-score badge with the boost's countdown; it hides itself, and closes the gap it
/// leaves in its row, in the frame the boost runs out.
class DoubleTimeWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DoubleTimeWidget)

    engine::Node* rootNode = nullptr;
    engine::Button* btn = nullptr;
    engine::Node* tipPos = nullptr;
    engine::Text* TimeText = nullptr;
    DoubleItemTip* tip = nullptr;

    /// Shown while the boost has seconds left, else hidden.
    void initView();
    void hideView();

    void awake() override;
    void update() override;

  private:
    void setShown(bool shown);
};

}  // namespace Quorrel
