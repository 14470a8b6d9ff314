#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Node;

/// An on/off switch: a click flips it; its `graphic` child shows while it is on.
class Toggle : public Component, public PointerClickHandler {
  public:
    ENGINE_COMPONENT_NAME(Toggle)
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    void setIsOn(bool value);
    /// Sets the state without raising onValueChanged (screens set the saved state, then bind).
    void setIsOnWithoutNotify(bool value);

    void onPointerClick(PointerEventData& e) override;
    void awake() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    void show();
    bool on = false;
    std::string graphicPath;
    Ref<Node> graphic;
};

}  // namespace engine
