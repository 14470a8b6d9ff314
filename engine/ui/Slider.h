#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Properties.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Node;

/// A value between min and max shown by a fill rect growing from the left; pressing or
/// dragging along it sets the value when it is interactable.
class Slider : public Component, public ValueProperty, public PointerDownHandler, public DragHandler {
  public:
    ENGINE_COMPONENT_NAME(Slider)
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const override { return current; }
    void setValue(float v) override;
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void awake() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    float clampValue(float v) const;
    void setFromPointer(const PointerEventData& e);
    void show();
    float current = 0;
    std::string fillPath;
    Ref<Node> fill;
};

}  // namespace engine
