/*
 * Holds an on/off state and mirrors it in whether a graphic node is active. Clicks go through
 * setIsOn, which raises onValueChanged only when the state changes. configure just stores the
 * state; awake finds the graphic and applies it.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {

ENGINE_COMPONENT(Toggle);

void Toggle::setIsOn(bool value) {
    if (on == value) return;
    // Updated first, so listeners find the state already switched.
    setIsOnWithoutNotify(value);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    on = value;
    show();
}

void Toggle::show() {
    if (Node* g = graphic.tryGet()) g->setActive(on);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (interactable && isActiveAndEnabled() && groupsInteractable(node())) setIsOn(!on);
}

void Toggle::awake() {
    if (!graphicPath.empty()) graphic = node()->find(graphicPath);
    show();
}

void Toggle::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    on = properties.value("isOn", on);
    interactable = properties.value("interactable", interactable);
    graphicPath = properties.value("graphic", graphicPath);
}

}  // namespace engine
