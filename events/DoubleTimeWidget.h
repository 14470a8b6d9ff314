#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The double-score badge: shown while a double-score window runs.
class DoubleTimeWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DoubleTimeWidget)

    void initView();
    void hideView();
};

}  // namespace Quorrel
