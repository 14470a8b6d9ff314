#include "tools/GMTools.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "foundation/config/AppConfig.h"

namespace Quorrel {

ENGINE_COMPONENT(GMTools);

void GMTools::StartGM() {
    if (!Vastrel::AppConfig::debugMode) return;
    auto& scenes = engine::SceneManager::current();
    if (scenes.findRoot("GMTools")) return;
    engine::Node* node = engine::Node::create("GMTools");
    node->add<GMTools>();
    scenes.dontDestroyOnLoad(node);
}

}  // namespace Quorrel
