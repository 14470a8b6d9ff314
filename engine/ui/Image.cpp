/*
 * Holds which sprite an image shows and how much of it is filled, without drawing anything itself.
 * configure() reads the settings over the Graphic ones, and spriteDef() looks the sprite up by
 * name on each call, so a changed name takes effect at once.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <stdexcept>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(Image);

// Keeps the fill within 0 to 1: 1.3 is stored as 1.
void Image::setFillAmount(float amount) {
    fill = std::clamp(amount, 0.0f, 1.0f);
}

const SpriteDef* Image::spriteDef() const {
    if (sprite.empty() || !Resources::exists()) return nullptr;
    return Resources::current().sprite(sprite);
}

// Leaves the rect as it is when no definition is found.
void Image::setNativeSize() {
    if (const SpriteDef* d = spriteDef()) node()->setSizeDelta(d->size);
}

void Image::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Graphic::configure(properties, context);
    sprite = properties.value("sprite", sprite);
    // The default is the current type, so a missing key changes nothing, while an unknown name
    // throws.
    const std::string t =
        properties.value("imageType", std::string(type == Type::Filled ? "filled" : "simple"));
    if (t != "simple" && t != "filled")
        throw std::runtime_error("imageType must be \"simple\" or \"filled\"");
    type = t == "filled" ? Type::Filled : Type::Simple;
    if (properties.contains("fillMethod")) {
        const std::string m = properties.at("fillMethod").get<std::string>();
        if (m == "horizontal")
            fillMethod = FillMethod::Horizontal;
        else if (m == "vertical")
            fillMethod = FillMethod::Vertical;
        else if (m == "radial360")
            fillMethod = FillMethod::Radial360;
        else
            throw std::runtime_error("fillMethod must be horizontal, vertical or radial360");
    }
    fillOrigin = properties.value("fillOrigin", fillOrigin);
    fillClockwise = properties.value("fillClockwise", fillClockwise);
    preserveAspect = properties.value("preserveAspect", preserveAspect);
    setFillAmount(properties.value("fillAmount", fill));
    // Must follow the reading of `sprite`, whose definition supplies the size.
    if (properties.value("nativeSize", false)) setNativeSize();
}

}  // namespace engine
