#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Vastrel {

/// Keeps the object it is placed on alive across scene loads.
class DoNotDestory : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DoNotDestory)
    void awake() override;
};

}  // namespace Vastrel
