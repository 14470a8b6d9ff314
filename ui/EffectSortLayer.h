#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

namespace Quorrel {

/// Keeps an effect drawn `HightLayer` orders above the screen it belongs to as screens are
/// stacked: each frame its canvases take the followed canvas's order plus `HightLayer`. It
/// shows itself `DailyTime` seconds after it starts.
class EffectSortLayer : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(EffectSortLayer)

    int HightLayer = 1;
    /// The object whose canvas is followed; the nearest canvas above this one when unset.
    engine::Node* View = nullptr;
    engine::Canvas* parentCanvas = nullptr;
    engine::Canvas* ThisCanvas = nullptr;
    /// The canvases below this one, inactive ones included.
    std::vector<engine::Canvas*> renders;
    float DailyTime = 0;

    void start() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    static engine::Task<void> ShowLater(engine::Ref<engine::Node> self, float seconds);
};

}  // namespace Quorrel
