/*
 * Keeps a graphic's colour and tap settings, reads them from template properties, and reports a
 * node change when the graphic is switched on or off.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"

namespace engine {

void Graphic::setAlpha(float a) {
    color.a = std::clamp(a, 0.0f, 1.0f);
}
void Graphic::onEnable() {
    Node::markChanged();
}
void Graphic::onDisable() {
    Node::markChanged();
}

void Graphic::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("color")) color = parseColor(properties.at("color").get<std::string>());
    // Read after the colour, so an explicit alpha replaces the one parsed with it.
    if (properties.contains("alpha")) setAlpha(properties.at("alpha").get<float>());
    raycastTarget = properties.value("raycastTarget", raycastTarget);
}

}  // namespace engine
