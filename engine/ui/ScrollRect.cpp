/*
 * Scrolls a content node by changing its anchored position. Drags, gliding and
 * setNormalizedPosition each work out a wanted offset, limit it with clampOffset and hand it to
 * setOffset, which does the move and raises onValueChanged. The offset itself is not stored but
 * measured from the two nodes' transforms on each call, so moves made elsewhere are picked up. The
 * drag handlers and update share speed, dragging and lastContent; awake looks up the paths that
 * configure read, so configure has to run first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_COMPONENT(ScrollRect);

void ScrollRect::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    horizontal = properties.value("horizontal", horizontal);
    vertical = properties.value("vertical", vertical);
    inertia = properties.value("inertia", inertia);
    decelerationRate = properties.value("decelerationRate", decelerationRate);
    contentPath = properties.value("content", contentPath);
    viewportPath = properties.value("viewport", viewportPath);
}

void ScrollRect::awake() {
    // An empty path leaves a content node given through setContent in place. A failed lookup is
    // logged, and offset, range and setOffset then do nothing useful but return early.
    if (!contentPath.empty()) {
        contentNode = node()->find(contentPath);
        if (!contentNode)
            Log::error("ScrollRect on " + node()->path() + ": no content \"" + contentPath + "\"");
    }
    if (!viewportPath.empty()) viewportNode = node()->find(viewportPath);
}

Node* ScrollRect::viewport() const {
    Node* v = viewportNode.tryGet();
    return v ? v : node();
}

Vec2 ScrollRect::range() const {
    Node* c = content();
    if (!c) return {};
    // Local scale counts on the content side: content 1000 high at scale 0.5 in a viewport 400
    // high can scroll 100. Content smaller than the viewport gives 0, not a negative range.
    const Vec2 cs = c->size().scaled(c->localScale()), vs = viewport()->size();
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

// Offsets are measured in the viewport's space: x grows as the content moves left (scrolling
// right), y as it moves up (scrolling down), so offset 0 shows the content's top-left corner.
Vec2 ScrollRect::offset() const {
    Node* c = content();
    if (!c) return {};
    Node* v = viewport();
    // Goes through world space, so the content need not be a direct child of the viewport.
    const Affine toView = v->worldToLocal() * c->localToWorld();
    const Rect cr = c->rect();
    const Vec2 contentTopLeft = toView.apply({cr.x, cr.y + cr.height});
    const Rect vr = v->rect();
    // With the viewport's top at y 200 and the content's top at y 350, the y offset is 150.
    return {vr.x - contentTopLeft.x, contentTopLeft.y - (vr.y + vr.height)};
}

void ScrollRect::setOffset(Vec2 o) {
    Node* c = content();
    if (!c) return;
    const Vec2 now = offset();
    // Offset x grows as the content moves left, hence the sign change on x alone.
    const Vec2 deltaView{-(o.x - now.x), o.y - now.y};
    // A move in viewport space, applied to the content's anchored position in its parent.
    Node* v = viewport();
    const Affine viewToParent = (c->parent() ? c->parent()->worldToLocal() : Affine{}) * v->localToWorld();
    const Vec2 d = viewToParent.applyVector(deltaView);
    // Taken before the move so that the event fires only on a change; an axis without range reads
    // as a constant and raises nothing.
    const Vec2 before = normalizedPosition();
    c->setAnchoredPosition(c->anchoredPosition() + d);
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollRect::clampOffset(Vec2 o) const {
    const Vec2 r = range();
    // A locked axis keeps its present offset, so neither drags nor setNormalizedPosition move it.
    return {horizontal ? std::clamp(o.x, 0.0f, r.x) : offset().x,
            vertical ? std::clamp(o.y, 0.0f, r.y) : offset().y};
}

Vec2 ScrollRect::normalizedPosition() const {
    const Vec2 r = range(), o = offset();
    // y is flipped against the offset: 150 of a range of 600 gives 0.75. An axis without range
    // reports left or top, which also avoids dividing by zero.
    return {r.x > 0 ? std::clamp(o.x / r.x, 0.0f, 1.0f) : 0.0f,
            r.y > 0 ? std::clamp(1 - o.y / r.y, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    const Vec2 r = range();
    setOffset(clampOffset({std::clamp(p.x, 0.0f, 1.0f) * r.x, (1 - std::clamp(p.y, 0.0f, 1.0f)) * r.y}));
}

Vec2 ScrollRect::pointerInViewport(const PointerEventData& e) const {
    Node* v = viewport();
    return v->worldToLocal().apply(e.worldPosition);
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    // Returning before dragging is set makes the later onDrag calls of this gesture do nothing.
    if (dragFilter && dragFilter(e, -1)) return;
    if (!content()) return;
    dragging = true;
    speed = {};
    dragStartPointer = pointerInViewport(e);
    dragStartContent = offset();
    lastContent = dragStartContent;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (dragFilter && dragFilter(e, 0)) return;
    if (!dragging) return;
    const Vec2 moved = pointerInViewport(e) - dragStartPointer;
    // Measured from the start of the drag, not added up per event, so a pointer 50 past the end
    // must come back 50 before the content moves again.
    Vec2 o = dragStartContent + Vec2{-moved.x, moved.y};
    if (!horizontal) o.x = dragStartContent.x;
    if (!vertical) o.y = dragStartContent.y;
    setOffset(clampOffset(o));
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    dragging = false;
    // The filter's answer is not used here: the drag has ended either way.
    if (dragFilter) dragFilter(e, 1);
}

void ScrollRect::update() {
    const double dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vec2 now = offset();
    if (dragging) {
        // Velocity of the drag, smoothed, so a flick glides on after the release.
        const Vec2 v = (now - lastContent) / static_cast<float>(dt);
        // The newest sample weighs dt * 10: 0.2 for a frame of 0.02 s, and all of it from 0.1 s
        // upwards.
        speed = Vec2::lerp(speed, v, std::min(1.0f, static_cast<float>(dt) * 10));
        lastContent = now;
        return;
    }
    // Below one unit per second on both axes the glide ends instead of creeping on.
    if (!inertia || (std::abs(speed.x) < 1 && std::abs(speed.y) < 1)) {
        speed = {};
        return;
    }
    // The power of dt makes the decay independent of frame rate: at a rate of 0.135, a speed of
    // 1000 is 135 after one second, however many frames that took.
    speed = speed * std::pow(decelerationRate, static_cast<float>(dt));
    const Vec2 target = clampOffset(now + speed * static_cast<float>(dt));
    // An unchanged target means the axis is locked or at its end, so its speed is dropped.
    if (target.x == now.x) speed.x = 0;
    if (target.y == now.y) speed.y = 0;
    setOffset(target);
    lastContent = offset();
}

}  // namespace engine
