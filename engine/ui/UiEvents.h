#pragma once

#include "engine/core/Math.h"

namespace engine {

class Node;

/// One pointer's state as the event system hands it to handlers.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;            // screen pixels, origin top-left
    Vec2 pressPosition;       // where the press began
    Vec2 delta;               // movement since the last event, screen pixels
    Vec2 worldPosition;       // `position` in world units
    Node* pressed = nullptr;  // the object that took the press
    Node* hit = nullptr;      // what lies under the pointer now
    bool dragging = false;
    bool used = false;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    /// Sent to the object that took the press, wherever the pointer is lifted.
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    /// Sent when the press is released over the same object and no drag began.
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(PointerEventData&) {}
    virtual void onDrag(PointerEventData& e) = 0;
    virtual void onEndDrag(PointerEventData&) {}
};

}  // namespace engine
