/*
 * Decides at the start of a drag on a nested scroll view which view owns it, and keeps sending the
 * phases to the outer view until the drag ends.
 */
#include "ui/SVNest.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace Quorrel {

ENGINE_COMPONENT(SVNest);

void SVNest::awake() {
    sv = node()->get<engine::ScrollRect>();
    parentSv = node()->parent() ? node()->parent()->getInParent<engine::ScrollRect>() : nullptr;
    if (!sv) return;
    m_Direction = sv->horizontal ? Direction::Horizontal : Direction::Vertical;
    sv->dragFilter = [this](engine::PointerEventData& e, int phase) { return Filter(e, phase); };
}

bool SVNest::Filter(engine::PointerEventData& e, int phase) {
    if (!parentSv) return false;
    if (phase < 0) {
        const engine::Vec2 moved = e.position - e.pressPosition;
        // The comparison is strict, so a diagonal move of (5, 5) counts as vertical.
        m_BeginDragDirection =
            std::abs(moved.x) > std::abs(moved.y) ? Direction::Horizontal : Direction::Vertical;
        handingOn = m_BeginDragDirection != m_Direction;
    }
    // The choice made at the start holds for the later phases, even if the pointer then changes
    // direction.
    if (!handingOn) return false;
    engine::EventSystem::passDragToParent(node(), e, phase);
    if (phase > 0) handingOn = false;
    return true;
}

}  // namespace Quorrel
