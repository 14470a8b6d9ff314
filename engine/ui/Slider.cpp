/*
 * Keeps a number within a range and shows it by moving the right anchor of a fill node. Press and
 * drag both turn the pointer's place along the rect into a value for setValue, which alone raises
 * onValueChanged. configure stores the starting value without drawing it; awake finds the fill and
 * draws.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {

ENGINE_COMPONENT(Slider);

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, so a reversed range is sorted here.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping and rounding, so dragging on past an end raises no further events.
    if (v == current) return;
    setValueWithoutNotify(v);
    onValueChanged.invoke(current);
}

void Slider::setValueWithoutNotify(float v) {
    current = clampValue(v);
    show();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (current - minValue) / (maxValue - minValue);
}

void Slider::show() {
    if (Node* f = fill.tryGet()) {
        f->setAnchorMin({0, f->anchorMin().y});
        f->setAnchorMax({normalizedValue(), f->anchorMax().y});
    }
}

void Slider::setFromPointer(const PointerEventData& e) {
    if (!interactable || !groupsInteractable(node())) return;
    const Vec2 local = node()->worldToLocal().apply(e.worldPosition);
    const Rect r = node()->rect();
    if (r.width <= 0) return;
    // On a range of 0 to 10, a pointer 50 into a rect 200 wide gives 2.5.
    setValue(minValue + std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::onPointerDown(PointerEventData& e) {
    setFromPointer(e);
}
void Slider::onDrag(PointerEventData& e) {
    setFromPointer(e);
}

void Slider::awake() {
    if (!fillPath.empty()) fill = node()->find(fillPath);
    show();
}

void Slider::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    minValue = properties.value("minValue", minValue);
    maxValue = properties.value("maxValue", maxValue);
    wholeNumbers = properties.value("wholeNumbers", wholeNumbers);
    interactable = properties.value("interactable", interactable);
    fillPath = properties.value("fill", fillPath);
    // Read after the limits and wholeNumbers, which clampValue uses.
    current = clampValue(properties.value("value", current));
}

}  // namespace engine
