#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class ScrollRect;
}

namespace Quorrel {

/// Lets a scroll view sit inside another that scrolls along the other axis: a drag mostly
/// along the outer axis goes to the outer scroll view and the inner one stays still.
class SVNest : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(SVNest)
    enum class Direction { Horizontal = 0, Vertical = 1 };

    engine::ScrollRect* sv = nullptr;
    engine::ScrollRect* parentSv = nullptr;
    Direction m_Direction = Direction::Vertical;
    Direction m_BeginDragDirection = Direction::Vertical;

    void awake() override;

  private:
    bool Filter(engine::PointerEventData& e, int phase);
    bool handingOn = false;
};

}  // namespace Quorrel
