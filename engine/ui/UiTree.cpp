#include "engine/ui/UiTree.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// What a graphic inherits from the nodes above it. The canvas groups are kept as a chain
// rather than folded into values: their alpha and flags are plain fields that change
// without touching the tree, so they are read afresh on every call.
struct State {
    bool inCanvas = false;
    int sortingOrder = 0;
    int group = -1;  // innermost canvas group above, an index into Walk::groups
    std::optional<Rect> clip;
};

struct GroupLink {
    const CanvasGroup* group;
    int parent;
    float alpha = 1;
    bool blocks = true, interactable = true;
};

// A canvas's sorting as the walk found it: game code sets these fields directly, so a kept
// walk is only reused while they still read the same.
struct SortingSeen {
    const Canvas* canvas;
    bool overrideSorting;
    int sortingOrder;
};

// The last walk of the tree, kept while the change counter stands still.
struct Walk {
    uint64_t epoch = 0;
    const SceneManager* scene = nullptr;
    std::vector<UiTree::Entry> entries;
    std::vector<int> entryGroup;  // beside entries: each one's innermost group, or -1
    std::vector<GroupLink> groups;
    std::vector<SortingSeen> canvases;
};

Walk& kept() {
    static Walk walk;
    return walk;
}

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

void visit(Node* node, State state, Walk& w) {
    if (!node->activeSelf() || node->isDestroyed()) return;
    bool masks = false;
    for (auto& c : node->components()) {
        const uint32_t roles = c->roles();
        if (!roles || !c->enabled() || c->isDestroyed()) continue;
        if (roles & RoleCanvas) {
            auto* canvas = static_cast<Canvas*>(c.get());
            if (!state.inCanvas || canvas->overrideSorting) state.sortingOrder = canvas->sortingOrder;
            state.inCanvas = true;
            w.canvases.push_back({canvas, canvas->overrideSorting, canvas->sortingOrder});
        } else if (roles & RoleCanvasGroup) {
            w.groups.push_back({static_cast<CanvasGroup*>(c.get()), state.group});
            state.group = static_cast<int>(w.groups.size()) - 1;
        } else if (roles & RoleRectMask) {
            masks = true;
        }
    }
    if (state.inCanvas) {
        for (auto& c : node->components()) {
            if (!(c->roles() & RoleGraphic) || !c->enabled() || c->isDestroyed()) continue;
            w.entries.push_back(
                {static_cast<Graphic*>(c.get()), node, state.sortingOrder, 1, true, true, state.clip});
            w.entryGroup.push_back(state.group);
        }
    }
    if (masks) {
        const Rect bounds = worldBounds(node);
        state.clip = state.clip ? intersect(*state.clip, bounds) : bounds;
    }
    for (auto& child : node->children()) visit(child.get(), state, w);
}

bool sortingStands(const Walk& w) {
    return std::all_of(w.canvases.begin(), w.canvases.end(), [](const SortingSeen& s) {
        return s.canvas->overrideSorting == s.overrideSorting && s.canvas->sortingOrder == s.sortingOrder;
    });
}

void rebuild(Walk& w) {
    w.entries.clear();
    w.entryGroup.clear();
    w.groups.clear();
    w.canvases.clear();
    for (auto& root : SceneManager::current().roots()) visit(root.get(), State{}, w);
    std::vector<size_t> order(w.entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return w.entries[a].sortingOrder < w.entries[b].sortingOrder;
    });
    std::vector<UiTree::Entry> entries;
    std::vector<int> groups;
    entries.reserve(order.size());
    groups.reserve(order.size());
    for (size_t i : order) {
        entries.push_back(w.entries[i]);
        groups.push_back(w.entryGroup[i]);
    }
    w.entries = std::move(entries);
    w.entryGroup = std::move(groups);
}

// Alpha and the raycast flags multiply down the groups, parents being earlier in the chain.
void refreshGroups(Walk& w) {
    for (GroupLink& g : w.groups) {
        const GroupLink* up = g.parent >= 0 ? &w.groups[static_cast<size_t>(g.parent)] : nullptr;
        g.alpha = (up ? up->alpha : 1.0f) * g.group->alpha();
        g.blocks = (!up || up->blocks) && g.group->blocksRaycasts;
        g.interactable = (!up || up->interactable) && g.group->interactable;
    }
    for (size_t i = 0; i < w.entries.size(); ++i) {
        UiTree::Entry& e = w.entries[i];
        const int gi = w.entryGroup[i];
        const GroupLink* g = gi >= 0 ? &w.groups[static_cast<size_t>(gi)] : nullptr;
        e.alpha = (g ? g->alpha : 1.0f) * e.graphic->color.a;
        e.blocksRaycasts = !g || g->blocks;
        e.interactable = !g || g->interactable;
    }
}

}  // namespace

const std::vector<UiTree::Entry>& UiTree::entries() {
    LayoutGroup::layoutAll();
    Walk& w = kept();
    if (!SceneManager::exists()) {
        w = Walk{};
        return w.entries;
    }
    const SceneManager* scene = &SceneManager::current();
    if (w.epoch != Node::changeEpoch() || w.scene != scene || !sortingStands(w)) {
        rebuild(w);
        w.epoch = Node::changeEpoch();
        w.scene = scene;
    }
    refreshGroups(w);
    return w.entries;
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
