/*
 * Holds the alpha and input flags of a group, read from its properties.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(CanvasGroup);

void CanvasGroup::setAlpha(float a) {
    groupAlpha = std::clamp(a, 0.0f, 1.0f);
}

void CanvasGroup::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    // Going through the setter clamps loaded values too, so 1.5 becomes 1; a missing key keeps the
    // current value.
    setAlpha(properties.value("alpha", groupAlpha));
    interactable = properties.value("interactable", interactable);
    blocksRaycasts = properties.value("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
