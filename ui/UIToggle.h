#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

/// One tab: a button with selected and unselected looks. A click asks to be selected (or, when
/// selected, to be unselected); whoever owns the tab decides through the two actions.
class UIToggle : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(UIToggle)

    bool canClick = true;
    engine::Button* btn = nullptr;
    engine::Node* unselectedBgNode = nullptr;
    engine::Node* selectedBgNode = nullptr;
    engine::Node* unselectedNode = nullptr;
    engine::Node* selectedNode = nullptr;
    std::function<void()> selectAction;
    std::function<void()> unselectAction;
    bool isSelected = false;

    /// Stores the state and redraws; `action` is kept for callers and changes nothing.
    void setSelect(bool selected, bool action);
    void updateSelected(bool action);
    void OnClick();

    void awake() override;
};

}  // namespace Quorrel
