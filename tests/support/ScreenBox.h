#pragma once

#include <algorithm>

#include "engine/scene/Node.h"

namespace screentest {

/// A node's outline on the screen, in world units: what covers what is decided on these.
struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

inline Box boxOf(const engine::Node& n) {
    const auto c = n.worldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

}  // namespace screentest
