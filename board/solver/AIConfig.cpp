/*
 * Hands out one scene-wide set of switches and lets scene properties override them.
 */
#include "board/solver/AIConfig.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace Quorrel {

ENGINE_COMPONENT(AIConfig);

// The cached reference is tried first, then the scene is searched, and a node is created only when
// both fail, so a component placed by a scene wins over a default one.
AIConfig* AIConfig::Instance() {
    if (AIConfig* config = instance.tryGet()) return config;
    AIConfig* config = engine::findObjectOfType<AIConfig>();
    if (!config) config = engine::Node::create("AIConfig")->add<AIConfig>();
    instance = config;
    return config;
}

void AIConfig::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // The current value doubles as the fallback, so an absent key leaves its switch unchanged.
    IsAdjust = properties.value("IsAdjust", IsAdjust);
    Difficulty = properties.value("Difficulty", Difficulty);
    ExpectedBarTileNum = properties.value("ExpectedBarTileNum", ExpectedBarTileNum);
    IsAdjustHalf = properties.value("IsAdjustHalf", IsAdjustHalf);
    IsOnlySeeBrightTile = properties.value("IsOnlySeeBrightTile", IsOnlySeeBrightTile);
    BarMaxNum = properties.value("BarMaxNum", BarMaxNum);
    SequenceMaxInterval = properties.value("SequenceMaxInterval", SequenceMaxInterval);
    LayerMaxInterval = properties.value("LayerMaxInterval", LayerMaxInterval);
}

}  // namespace Quorrel
