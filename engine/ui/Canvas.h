#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// A drawing and hit-testing layer. A root canvas lays its node out at the reference resolution
/// (1080 × 1920) scaled by 0.01 into world units, centred on the screen and letter-boxed. A
/// nested canvas with `overrideSorting` starts a layer of its own sorting order; otherwise it
/// belongs to its parent canvas's layer.
class Canvas : public Component {
  public:
    ENGINE_COMPONENT_NAME(Canvas)
    Canvas() { addRole(RoleCanvas); }
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920, kWorldScale = 0.01f;

    bool overrideSorting = false;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    /// The sorting order this canvas draws and hits with (inherited when not overriding).
    int effectiveSortingOrder() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

    /// Screen pixels (origin top-left, the device screen) to world units and back.
    static Vec2 screenToWorld(Vec2 screen);
    static Vec2 worldToScreen(Vec2 world);
    /// Pixels per canvas unit of the letter-boxed reference canvas on the current screen.
    static float screenScale();
    static Vec2 screenSize();
};

}  // namespace engine
