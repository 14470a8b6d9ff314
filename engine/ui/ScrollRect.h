#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Node;

/// A scrolling view: its `content` moves inside the `viewport` (the node itself unless set)
/// by drags, with inertia after release; the content is kept inside the viewport.
class ScrollRect : public Component, public DragHandler {
  public:
    ENGINE_COMPONENT_NAME(ScrollRect)
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    Event<Vec2> onValueChanged;
    /// Sees each drag event first (phase −1 begin, 0 drag, 1 end); returning true keeps it from
    /// this scroll view. A list nested in a scroll view of the other axis hands drags on this way.
    std::function<bool(PointerEventData&, int phase)> dragFilter;

    Node* content() const { return contentNode.tryGet(); }
    void setContent(Node* n) { contentNode = n; }
    Node* viewport() const;
    void setViewport(Node* n) { viewportNode = n; }

    /// 0..1 on each axis: x 0 = left edge shown, y 0 = bottom edge shown.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    Vec2 velocity() const { return speed; }
    void setVelocity(Vec2 v) { speed = v; }
    void stopMovement() { speed = {}; }
    bool isDragging() const { return dragging; }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void update() override;
    void awake() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    Vec2 pointerInViewport(const PointerEventData& e) const;
    /// How far the content may move on each axis (content size − viewport size, ≥ 0).
    Vec2 range() const;
    /// The content's offset from the position where its top-left meets the viewport's top-left.
    Vec2 offset() const;
    void setOffset(Vec2 o);
    Vec2 clampOffset(Vec2 o) const;

    Ref<Node> contentNode, viewportNode;
    std::string contentPath, viewportPath;
    Vec2 speed;
    bool dragging = false;
    Vec2 dragStartPointer, dragStartContent, lastContent;
};

}  // namespace engine
