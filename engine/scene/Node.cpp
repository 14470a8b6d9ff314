/*
 * Implements the scene tree: ownership, active state, component life cycle and rect transforms. A
 * parent's child list, or the scene manager's root list, owns each node, while parent links are
 * raw pointers. Changes to the tree, activity or rects advance one global counter, and cached
 * sizes and world transforms count only while it stands still, so a change that skips it leaves
 * stale geometry. Activity flows down from parents through refreshActive, which runs the component
 * callbacks unless building has suspended them; activateBuilt then delivers the missed ones.
 * Destruction unlinks a subtree at once but hands its memory to the scene manager for later
 * release.
 */
#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <deque>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// A depth rather than a flag, so suspensions can nest: callbacks resume only when each suspend has
// been matched by a resume.
int g_suspendLifeCycle = 0;
// Starts at 1 because an unused cache slot holds 0 and so can't pass for current.
uint64_t g_epoch = 1;

// Sizes and world transforms lately worked out, as of the change counter: each one walks every
// ancestor, and drawing and hit testing ask for them many times a frame, mostly for siblings
// that share those ancestors. A node made later at a freed one's address moves the counter.
template <class T>
class KeptValues {
  public:
    template <class Work>
    T get(const Node* node, Work&& work) {
        // Each node maps to a single slot, and a newcomer simply evicts the old entry. Addresses
        // 8192 bytes apart (512 slots of 16 bytes) share a slot, which costs a recalculation but
        // never a wrong value, since the node pointer is compared too.
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(node) >> 4) % kSlots];
        if (slot.node != node || slot.at != g_epoch) {
            // The work may recurse into this cache for the parent and overwrite this very slot, so
            // the slot is filled only after the work returns.
            const T value = work();
            slot = {node, g_epoch, value};
        }
        return slot.value;
    }

  private:
    static constexpr std::size_t kSlots = 512;
    struct Slot {
        const Node* node = nullptr;
        uint64_t at = 0;
        T value{};
    };
    std::array<Slot, kSlots> slots{};
};

thread_local KeptValues<Vec2> g_sizes;
thread_local KeptValues<Affine> g_worlds;
}  // namespace

uint64_t Node::changeEpoch() {
    return g_epoch;
}
void Node::markChanged() {
    ++g_epoch;
}
void Node::markDirty() {
    ++g_epoch;
}

Node::Node(std::string name) : nodeName(std::move(name)) {}
Node::~Node() = default;

Node* Node::create(std::string name) {
    return create(std::move(name), nullptr);
}

Node* Node::create(std::string name, Node* parent) {
    std::shared_ptr<Node> node(new Node(std::move(name)));
    Node* raw = node.get();
    if (parent) {
        raw->parentNode = parent;
        // Only the flag is copied; there are no components yet that would need a callback.
        raw->hierarchyActive = parent->hierarchyActive;
        parent->childNodes.push_back(std::move(node));
    } else {
        SceneManager::current().addRoot(std::move(node));
    }
    ++g_epoch;
    return raw;
}

std::string Node::path() const {
    return parentNode ? parentNode->path() + "/" + nodeName : nodeName;
}

Node* Node::root() {
    Node* n = this;
    while (n->parentNode) n = n->parentNode;
    return n;
}

bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = parentNode; n; n = n->parentNode)
        if (n == ancestor) return true;
    return false;
}

// Moving to the current parent does nothing, while moving under itself or a descendant throws, as
// that would cut the branch off in a cycle.
void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parentNode || parent == this || (parent && parent->isChildOf(this))) {
        if (parent == parentNode) return;
        throw std::logic_error("setParent: " + path() + " cannot move under itself");
    }
    // Must be read before the parent link changes, because the world transform is computed through
    // the old parent.
    const Affine world = localToWorld();
    std::shared_ptr<Node> self = detach();
    parentNode = parent;
    if (parent)
        parent->childNodes.push_back(std::move(self));
    else
        SceneManager::current().addRoot(std::move(self));
    if (keepWorld) {
        const Affine parentWorld = parent ? parent->localToWorld() : Affine{};
        // Solves parentWorld * local = world for local. The position goes through setLocalPosition
        // because the stored value is relative to the anchors in the new parent's rect.
        const Affine local = parentWorld.inverse() * world;
        rotationValue = local.rotationDegrees();
        scaleValue = local.scale();
        setLocalPosition({local.tx, local.ty});
    }
    ++g_epoch;
    refreshActive(parent ? parent->hierarchyActive : true);
}

// Leaves parentNode and the change counter alone, so callers must update both. The returned
// pointer may be the last owner; dropping it would free the node. Null means the node was not in
// its parent's list.
std::shared_ptr<Node> Node::detach() {
    if (!parentNode) return SceneManager::current().removeRoot(this);
    auto& siblings = parentNode->childNodes;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            siblings.erase(it);
            return self;
        }
    }
    return nullptr;
}

int Node::siblingIndex() const {
    const auto& list = parentNode ? parentNode->childNodes : SceneManager::current().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::setSiblingIndex(int index) {
    auto& list = parentNode ? parentNode->childNodes : SceneManager::current().mutableRoots();
    const int from = siblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C
    // D, then B C A D.
    list.insert(list.begin() + to, std::move(self));
    ++g_epoch;
}

void Node::setAsLastSibling() {
    // Any index beyond the end is clamped to the last place.
    setSiblingIndex(1 << 30);
}
void Node::setAsFirstSibling() {
    setSiblingIndex(0);
}

Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path yields this node
        // itself.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& ch : n->childNodes) {
            if (ch->nodeName == part && !ch->isDestroyed()) {
                next = ch.get();
                // The first live child with the name wins and there is no backtracking: if the
                // rest of the path exists only under a later namesake, the result is null.
                break;
            }
        }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

Node* Node::findDeep(std::string_view name) const {
    std::deque<const Node*> queue{this};
    while (!queue.empty()) {
        const Node* n = queue.front();
        queue.pop_front();
        for (auto& ch : n->childNodes) {
            // Skipping a destroyed child also skips everything below it.
            if (ch->isDestroyed()) continue;
            if (ch->nodeName == name) return ch.get();
            queue.push_back(ch.get());
        }
    }
    return nullptr;
}

// ---- active state and life cycle ----

void Node::suspendLifeCycle(bool suspend) {
    g_suspendLifeCycle += suspend ? 1 : -1;
}

void Node::setActive(bool active) {
    if (selfActive == active) return;
    selfActive = active;
    ++g_epoch;
    refreshActive(parentNode ? parentNode->hierarchyActive : true);
}

void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && selfActive;
    if (now == hierarchyActive) return;  // children see no change either
    hierarchyActive = now;
    if (g_suspendLifeCycle > 0 || destroyed) {
        // Only the flags move down here; activateBuilt later reads them to decide which components
        // to wake.
        for (auto& ch : childNodes) ch->refreshActive(now);
        return;
    }
    // Keep a strong handle and walk copies: a callback may move or destroy nodes.
    auto keep = shared_from_this();
    auto list = comps;
    for (auto& c : list) {
        // Rechecked for each component, since an earlier callback may have removed this one or
        // switched the node back.
        if (c->isDestroyed() || hierarchyActive != now) continue;
        if (now) {
            if (!c->awoken) {
                // Flags are set before their callbacks, so a setEnabled call made inside awake
                // sees the right state. If it already ran onEnable, the check below skips a second
                // run.
                c->awoken = true;
                c->awake();
            }
            if (c->isEnabled && !c->enabledCalled && hierarchyActive && !c->isDestroyed()) {
                c->enabledCalled = true;
                c->onEnable();
            }
        } else if (c->enabledCalled) {
            c->enabledCalled = false;
            c->onDisable();
        }
    }
    if (hierarchyActive != now) return;  // a callback changed it again and already propagated
    for (auto& ch : std::vector<std::shared_ptr<Node>>(childNodes)) ch->refreshActive(now);
}

void Node::activateBuilt() {
    // The subtree was built with the life cycle suspended: awake and enable it now, parents first.
    if (destroyed) return;
    auto keep = shared_from_this();
    if (hierarchyActive) {
        auto list = comps;
        for (auto& c : list) {
            if (c->isDestroyed()) continue;
            if (!c->awoken) {
                c->awoken = true;
                c->awake();
            }
        }
        // A second pass, so that every live component on this node has been awoken before the
        // first onEnable here runs; refreshActive instead finishes one component before the next.
        for (auto& c : list) {
            if (!c->isDestroyed() && c->isEnabled && !c->enabledCalled && hierarchyActive) {
                c->enabledCalled = true;
                c->onEnable();
            }
        }
    }
    for (auto& ch : std::vector<std::shared_ptr<Node>>(childNodes)) ch->activateBuilt();
}

// Owner, list entry and registration are in place before awake, so the callback can already use
// its node and siblings. While the life cycle is suspended, both callbacks are left to
// activateBuilt.
void Node::attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    comps.push_back(std::move(c));
    ++g_epoch;
    SceneManager::current().registerComponent(raw);
    if (g_suspendLifeCycle == 0 && hierarchyActive) {
        raw->awoken = true;
        raw->awake();
        if (raw->isEnabled && !raw->isDestroyed() && hierarchyActive) {
            raw->enabledCalled = true;
            raw->onEnable();
        }
    }
}

Component* Node::addByTypeName(const std::string& typeName) {
    auto c = ComponentRegistry::create(typeName);
    if (!c) throw std::runtime_error("unknown component type \"" + typeName + "\"");
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

void Node::removeComponent(Component* component) {
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() != component) continue;
        // A second owner keeps the component alive through its own callbacks.
        auto c = *it;
        if (c->enabledCalled) {
            c->enabledCalled = false;
            c->onDisable();
        }
        // A component that never awoke gets no onDestroy.
        if (c->awoken) c->onDestroy();
        c->destroyed = true;
        // Searched for again because the callbacks may have added or removed components, which
        // would leave the loop's iterator invalid.
        comps.erase(std::find(comps.begin(), comps.end(), c));
        ++g_epoch;
        SceneManager::current().deferFree(std::move(c));
        return;
    }
}

void Node::destroy() {
    if (destroyed) return;
    // This handle keeps the whole subtree alive while its callbacks run.
    std::shared_ptr<Node> self = detach();
    parentNode = nullptr;
    if (!self) return;
    ++g_epoch;
    destroyTree();
    SceneManager::current().deferFree(std::move(self));
}

void Node::destroyTree() {
    // Set before any callback, so a nested destroy() on this node returns at once.
    destroyed = true;
    for (auto& c : comps) {
        if (c->enabledCalled) {
            c->enabledCalled = false;
            c->onDisable();
        }
    }
    // Children go between the two loops: a parent is disabled before its descendants but gets
    // onDestroy after them.
    for (auto& ch : std::vector<std::shared_ptr<Node>>(childNodes)) ch->destroyTree();
    for (auto& c : comps) {
        if (c->awoken && !c->isDestroyed()) c->onDestroy();
        c->destroyed = true;
    }
}

// ---- rect transform ----

Vec2 Node::size() const {
    return g_sizes.get(this, [this] {
        const Vec2 parentSize = parentNode ? parentNode->size() : Vec2{};
        // The anchors take a share of the parent and the delta is added: in an 800x600 parent,
        // anchors (0,0) to (1,0.5) with delta (-20,40) give 780x340. A root's size is just its
        // delta.
        return (aMax - aMin).scaled(parentSize) + delta;
    });
}

Rect Node::rect() const {
    const Vec2 s = size();
    // Places the origin at the pivot: size 200x100 with pivot (0.5,0) spans x from -100 to 100 and
    // y from 0 to 100.
    return {-piv.x * s.x, -piv.y * s.y, s.x, s.y};
}

Vec2 Node::anchorReference() const {
    if (!parentNode) return {};
    const Rect pr = parentNode->rect();
    const Vec2 minPos = pr.min() + aMin.scaled(pr.size());
    const Vec2 maxPos = pr.min() + aMax.scaled(pr.size());
    // The point between the anchors chosen by this node's own pivot, in the parent's pivot-based
    // space. In an 800x600 parent with a centred pivot, both anchors at (1,1) give (400,300)
    // whatever this node's pivot is.
    return minPos + (maxPos - minPos).scaled(piv);
}

Vec2 Node::localPosition() const {
    return anchorReference() + anchored;
}

void Node::setLocalPosition(Vec2 p) {
    // Stored relative to the anchors, so set anchors, pivot and parent first; changing them later
    // moves the node.
    anchored = p - anchorReference();
    ++g_epoch;
}

void Node::setOffsetMin(Vec2 v) {
    // The opposite corner is read before delta changes, as it depends on it. From anchored (0,0),
    // delta (100,100) and a centred pivot, a minimum of (-70,-50) gives delta (120,100) and
    // anchored (-10,0), leaving the maximum at (50,50).
    const Vec2 mx = offsetMax();
    delta = mx - v;
    anchored = v + delta.scaled(piv);
    ++g_epoch;
}

void Node::setOffsetMax(Vec2 v) {
    const Vec2 mn = offsetMin();
    delta = v - mn;
    anchored = mn + delta.scaled(piv);
    ++g_epoch;
}

void Node::setSizeWithCurrentAnchors(int axis, float value) {
    // Inverts size(): a width of 300 with anchors spanning an 800-wide parent stores a delta of
    // -500. The anchored position is untouched, so the rect grows or shrinks around its pivot.
    const Vec2 parentSize = parentNode ? parentNode->size() : Vec2{};
    if (axis == 0)
        delta.x = value - (aMax.x - aMin.x) * parentSize.x;
    else
        delta.y = value - (aMax.y - aMin.y) * parentSize.y;
    ++g_epoch;
}

Affine Node::localToWorld() const {
    return g_worlds.get(this, [this] {
        const Affine local = Affine::trs(localPosition(), rotationValue, scaleValue);
        // The local transform applies first, then the parent's, recursively up to the root.
        return parentNode ? parentNode->localToWorld() * local : local;
    });
}

void Node::setPosition(Vec2 world) {
    // Places the pivot, not a corner; a root has no parent space, so world and local positions
    // coincide.
    const Vec2 local = parentNode ? parentNode->worldToLocal().apply(world) : world;
    setLocalPosition(local);
}

std::array<Vec2, 4> Node::worldCorners() const {
    const Affine m = localToWorld();
    const Rect r = rect();
    // Each corner is transformed separately, so a rotated rect stays exact; the order follows
    // local space, and "bottom-left" may not be lowest on screen.
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x + r.width, r.y})};
}

}  // namespace engine
