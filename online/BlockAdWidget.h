#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// One cross-promotion block on a screen: the loaded creative and its button. Screens only
/// hand it to the cross-promotion client, which fills it.
class BlockAdWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(BlockAdWidget)
    /// Set once the client has loaded a promotion into the block.
    bool isLoaded = false;
};

}  // namespace Quorrel
