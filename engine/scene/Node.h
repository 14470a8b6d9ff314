#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneManager;

/// One object of the scene tree: a name, a rect transform, components and children.
/// The rect transform follows the usual UI-toolkit model: anchors in the parent's rect, a pivot,
/// an anchored position of the pivot relative to the anchors, and a size delta; y points up.
class Node : public Object {
  public:
    /// A new root object of the current scene.
    static Node* create(std::string name);
    /// A new child of `parent` (a root when parent is null).
    static Node* create(std::string name, Node* parent);
    ~Node() override;

    const std::string& name() const { return nodeName; }
    /// The template this node was built from ("UI/Widgets/Button"), when it is a template's root.
    const std::string& templatePath() const { return sourceTemplate; }
    void setTemplatePath(std::string path) { sourceTemplate = std::move(path); }
    void setName(std::string name) { nodeName = std::move(name); }
    /// "Root/Child/Grandchild".
    std::string path() const;

    // Hierarchy.
    Node* parent() const { return parentNode; }
    Node* root();
    size_t childCount() const { return childNodes.size(); }
    Node* child(size_t i) const { return i < childNodes.size() ? childNodes[i].get() : nullptr; }
    const std::vector<std::shared_ptr<Node>>& children() const { return childNodes; }
    /// Moves this node under `parent` (null: a root). With `keepWorld` its world position,
    /// rotation and scale stay as they are.
    void setParent(Node* parent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Node* ancestor) const;
    /// A descendant by relative path "A/B/C" (direct children at each step), or null.
    Node* find(std::string_view path) const;
    /// The first descendant with this name, breadth first, or null.
    Node* findDeep(std::string_view name) const;

    // Active state.
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void setActive(bool active);

    // Rect transform.
    Vec2 anchorMin() const { return aMin; }
    Vec2 anchorMax() const { return aMax; }
    Vec2 pivot() const { return piv; }
    Vec2 anchoredPosition() const { return anchored; }
    Vec2 sizeDelta() const { return delta; }
    void setAnchorMin(Vec2 v) {
        aMin = v;
        markDirty();
    }
    void setAnchorMax(Vec2 v) {
        aMax = v;
        markDirty();
    }
    void setAnchors(Vec2 mn, Vec2 mx) {
        aMin = mn;
        aMax = mx;
        markDirty();
    }
    void setPivot(Vec2 v) {
        piv = v;
        markDirty();
    }
    void setAnchoredPosition(Vec2 v) {
        anchored = v;
        markDirty();
    }
    void setSizeDelta(Vec2 v) {
        delta = v;
        markDirty();
    }
    Vec2 offsetMin() const { return anchored - delta.scaled(piv); }
    Vec2 offsetMax() const { return anchored + delta.scaled(Vec2{1, 1} - piv); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    /// Width and height of the rect.
    Vec2 size() const;
    /// The rect in local space (origin at the pivot).
    Rect rect() const;
    /// Sets the size along one axis through the size delta (0 = x, 1 = y).
    void setSizeWithCurrentAnchors(int axis, float size);

    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    Vec2 localScale() const { return scaleValue; }
    void setLocalScale(Vec2 s) {
        scaleValue = s;
        markDirty();
    }
    void setLocalScale(float s) { setLocalScale({s, s}); }
    /// Rotation around z in degrees.
    float localRotation() const { return rotationValue; }
    void setLocalRotation(float degrees) {
        rotationValue = degrees;
        markDirty();
    }

    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec2 position() const { return localToWorld().apply({0, 0}); }
    void setPosition(Vec2 world);
    float rotation() const { return localToWorld().rotationDegrees(); }
    Vec2 lossyScale() const { return localToWorld().scale(); }
    /// World positions of the rect's corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    /// A counter that moves whenever any node's rect, transform, activity or hierarchy changes;
    /// layout and hit testing use it to skip work when nothing moved.
    static uint64_t changeEpoch();
    /// Moves the change counter for changes outside the transform (canvases, widgets' sizes).
    static void markChanged();

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    /// Adds a component made from the registry by type name; throws for an unknown name.
    Component* addByTypeName(const std::string& typeName);
    template <class T>
    T* get() const {
        for (auto& c : comps)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    /// The first enabled-or-not live component carrying `role`, as T (T must be that role's class).
    template <class T>
    T* getByRole(uint32_t role) const {
        for (auto& c : comps)
            if ((c->roles() & role) && !c->isDestroyed()) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : comps)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    /// This node's or the first descendant's (depth first) component of type T.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto& ch : childNodes)
            if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return;
        for (auto* t : getAll<T>()) out.push_back(t);
        for (auto& ch : childNodes) ch->getAllInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getInParent() const {
        for (const Node* n = this; n; n = n->parentNode)
            if (auto* t = n->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return comps; }
    void removeComponent(Component* component);

    /// Destroys this node with its subtree: it leaves the tree at once (onDisable, onDestroy run
    /// now) and its memory is freed at the end of the frame.
    void destroy();

    /// Engine only: building from a template suspends the life cycle until the tree is complete.
    static void suspendLifeCycle(bool suspend);
    /// Engine only: runs awake/onEnable for a freshly built subtree.
    void activateBuilt();

  private:
    friend class SceneManager;
    explicit Node(std::string name);
    void attach(std::shared_ptr<Component> c);
    /// Takes this node out of its parent's children (or the roots) and hands over its ownership.
    std::shared_ptr<Node> detach();
    void refreshActive(bool parentActive);
    void destroyTree();
    void markDirty();
    Vec2 anchorReference() const;

    std::string nodeName;
    std::string sourceTemplate;
    Node* parentNode = nullptr;
    std::vector<std::shared_ptr<Node>> childNodes;
    std::vector<std::shared_ptr<Component>> comps;
    bool selfActive = true;
    bool hierarchyActive = true;
    Vec2 aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f}, piv{0.5f, 0.5f}, anchored{}, delta{100, 100};
    Vec2 scaleValue{1, 1};
    float rotationValue = 0;
    bool keptOnLoad = false;
};

/// The first active component of type T anywhere in the loaded scene.
template <class T>
T* findObjectOfType();

}  // namespace engine
