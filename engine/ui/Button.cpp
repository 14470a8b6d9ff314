/*
 * Turns pointer events into a click callback and a pressed look, both gated by the button's own
 * state and the canvas groups above it.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_COMPONENT(Button);

// The walk starts at the node itself. Disabled groups are skipped, and a null node yields true.
bool groupsInteractable(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (auto* g = n->get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsInteractable(node());
}

void Button::onPointerClick(PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerDown(PointerEventData&) {
    if (!isInteractable() || pressedScale == 1.0f) return;
    held = true;
    node()->setLocalScale(node()->localScale() * pressedScale);
}

// Undoes the scaling by division, and does so even if the button stopped being interactable while
// held, so it does not stay shrunk.
void Button::onPointerUp(PointerEventData&) {
    if (!held) return;
    held = false;
    node()->setLocalScale(node()->localScale() / pressedScale);
}

void Button::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    interactable = properties.value("interactable", interactable);
    pressedScale = properties.value("pressedScale", pressedScale);
}

}  // namespace engine
