#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Properties.h"

namespace engine {

/// Fades, disables and lets taps through a whole subtree. Alpha multiplies down the tree.
class CanvasGroup : public Component, public AlphaProperty {
  public:
    ENGINE_COMPONENT_NAME(CanvasGroup)
    CanvasGroup() { addRole(RoleCanvasGroup); }
    float alpha() const override { return groupAlpha; }
    void setAlpha(float a) override;
    bool interactable = true;
    bool blocksRaycasts = true;

    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    float groupAlpha = 1;
};

}  // namespace engine
