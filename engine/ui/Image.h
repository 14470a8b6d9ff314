#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct SpriteDef;

/// A sprite drawn in the node's rect, whole or filled (a progress bar, a radial timer).
class Image : public Graphic, public FillProperty {
  public:
    ENGINE_COMPONENT_NAME(Image)
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// "Atlas/Sprite"; empty draws a plain box of `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const override { return fill; }
    void setFillAmount(float amount) override;
    /// The sprite's definition, or null when it is missing (drawn as a named box).
    const SpriteDef* spriteDef() const;
    /// Sizes the rect to the sprite's own size.
    void setNativeSize();

    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    float fill = 1;
};

}  // namespace engine
