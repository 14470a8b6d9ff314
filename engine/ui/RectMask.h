#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Clips drawing and taps of the node's descendants to its rect (scroll viewports, masks).
class RectMask : public Component {
  public:
    ENGINE_COMPONENT_NAME(RectMask)
    RectMask() { addRole(RoleRectMask); }
};

}  // namespace engine
