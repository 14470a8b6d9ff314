#pragma once

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

namespace uitest {

/// A harness with no scene: the test builds its own nodes.
inline engine::testing::HarnessOptions bare() {
    engine::testing::HarnessOptions o;
    o.scene = "";
    return o;
}

/// An image node of the given size and anchored position under `parent`.
inline engine::Node* box(const char* name, engine::Node* parent, engine::Vec2 size, engine::Vec2 pos = {}) {
    engine::Node* n = engine::Node::create(name, parent);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    n->add<engine::Image>();
    return n;
}

}  // namespace uitest
