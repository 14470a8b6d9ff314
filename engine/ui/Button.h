#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEvents.h"

namespace engine {

/// A clickable widget. Clicks reach `onClick` only while the button and every canvas group
/// above it are interactable.
class Button : public Component,
               public PointerClickHandler,
               public PointerDownHandler,
               public PointerUpHandler {
  public:
    ENGINE_COMPONENT_NAME(Button)
    bool interactable = true;
    Event<> onClick;
    /// The pressed look: the node is scaled by this while held (1 = no change).
    float pressedScale = 1.0f;

    /// Whether a click would be taken now (the button and the groups above allow it).
    bool isInteractable() const;

    void onPointerClick(PointerEventData& e) override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    bool held = false;
};

/// Whether every canvas group from `node` up lets its widgets be used.
bool groupsInteractable(const Node* node);

}  // namespace engine
