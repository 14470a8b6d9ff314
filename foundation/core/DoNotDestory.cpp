/*
 * Hands its node to the current scene manager's keep-alive call on awake.
 */
#include "foundation/core/DoNotDestory.h"

#include "engine/scene/SceneManager.h"

namespace Vastrel {

ENGINE_COMPONENT(DoNotDestory);

void DoNotDestory::awake() {
    engine::SceneManager::current().dontDestroyOnLoad(node());
}

}  // namespace Vastrel
