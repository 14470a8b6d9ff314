#include "events/DoubleItemTip.h"

#include "engine/scene/Node.h"

namespace Quorrel {

ENGINE_COMPONENT(DoubleItemTip);

void DoubleItemTip::showItemsTips(engine::Vec2 position) {
    node()->setPosition(position);
    node()->setActive(true);
}

void DoubleItemTip::hideItemsTips() {
    node()->setActive(false);
}

}  // namespace Quorrel
