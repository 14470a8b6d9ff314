#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The tip beside the double-score countdown that lists the live events the boost applies to
/// (none run yet, so it shows only its heading).
class DoubleItemTip : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DoubleItemTip)

    /// Moves the tip to a world position and shows it.
    void showItemsTips(engine::Vec2 position);
    void hideItemsTips();
};

}  // namespace Quorrel
