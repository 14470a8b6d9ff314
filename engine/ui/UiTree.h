#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Graphic;

/// The canvases' graphics in the one order that drawing and hit testing share: by canvas
/// sorting order, then hierarchy order. Rebuilt only when the scene changed.
class UiTree {
  public:
    struct Entry {
        Graphic* graphic;
        Node* node;
        int sortingOrder;
        float alpha;               // colour alpha times every canvas group above
        bool blocksRaycasts;       // false below a group that lets taps through
        bool interactable;         // false below a non-interactable group
        std::optional<Rect> clip;  // intersection of the masks above, in world units
    };

    /// The ordered list for the current scene (lays out first if needed).
    static const std::vector<Entry>& entries();
    /// The topmost raycast target under a world point, or null.
    static Node* raycast(Vec2 world);
    /// Whether `node` lies inside every mask above it at `world`.
    static bool insideMasks(const Entry& e, Vec2 world);
    /// Forces the next call to rebuild.
    static void invalidate();
};

}  // namespace engine
