/*
 * Serves one AIConfig from a cached handle, searching the scene when the handle gives none and
 * creating a node when the search fails too.
 */
#include "board/AIConfig.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace Quorrel {

ENGINE_COMPONENT(AIConfig);

AIConfig* AIConfig::Instance() {
    if (AIConfig* config = instance.tryGet()) return config;
    AIConfig* config = engine::findObjectOfType<AIConfig>();
    if (!config) config = engine::Node::create("AIConfig")->add<AIConfig>();
    instance = config;
    return config;
}

}  // namespace Quorrel
