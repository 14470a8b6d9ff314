#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"

namespace engine {

/// Base of everything drawn on a canvas (images, texts). A graphic with `raycastTarget`
/// catches taps inside its rect, even when fully transparent.
class Graphic : public Component, public AlphaProperty {
  public:
    Graphic() { addRole(RoleGraphic); }
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override;
    void onEnable() override;
    void onDisable() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
};

}  // namespace engine
