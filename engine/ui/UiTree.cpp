#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

struct State {
    bool inCanvas = false;
    int sortingOrder = 0;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

Rect worldBounds(const Node* n) {
    const auto corners = n->worldCorners();
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<UiTree::Entry>& buffer() {
    static std::vector<UiTree::Entry> entries;
    return entries;
}

void visit(Node* node, State state, std::vector<UiTree::Entry>& out) {
    if (!node->activeSelf() || node->isDestroyed()) return;
    bool masks = false;
    for (auto& c : node->components()) {
        const uint32_t roles = c->roles();
        if (!roles || !c->enabled() || c->isDestroyed()) continue;
        if (roles & RoleCanvas) {
            auto* canvas = static_cast<Canvas*>(c.get());
            if (!state.inCanvas || canvas->overrideSorting) state.sortingOrder = canvas->sortingOrder;
            state.inCanvas = true;
        } else if (roles & RoleCanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(c.get());
            state.alpha *= group->alpha();
            state.blocks = state.blocks && group->blocksRaycasts;
            state.interactable = state.interactable && group->interactable;
        } else if (roles & RoleRectMask) {
            masks = true;
        }
    }
    if (state.inCanvas) {
        for (auto& c : node->components()) {
            if (!(c->roles() & RoleGraphic) || !c->enabled() || c->isDestroyed()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            out.push_back({g, node, state.sortingOrder, state.alpha * g->color.a, state.blocks,
                           state.interactable, state.clip});
        }
    }
    if (masks) {
        const Rect bounds = worldBounds(node);
        state.clip = state.clip ? intersect(*state.clip, bounds) : bounds;
    }
    for (auto& child : node->children()) visit(child.get(), state, out);
}

}  // namespace

const std::vector<UiTree::Entry>& UiTree::entries() {
    LayoutGroup::layoutAll();
    auto& out = buffer();
    out.clear();
    if (!SceneManager::exists()) return out;
    for (auto& root : SceneManager::current().roots()) visit(root.get(), State{}, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

bool UiTree::insideMasks(const Entry& e, Vec2 world) {
    return !e.clip || e.clip->contains(world);
}

Node* UiTree::raycast(Vec2 world) {
    const auto& list = entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!insideMasks(*it, world)) continue;
        // A node folded to zero scale covers no area, so it cannot be hit.
        const Affine toWorld = it->node->localToWorld();
        if (!toWorld.invertible()) continue;
        if (it->node->rect().contains(toWorld.inverse().apply(world))) return it->node;
    }
    return nullptr;
}

void UiTree::invalidate() {
    Node::markChanged();
}

}  // namespace engine
