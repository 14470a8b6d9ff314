#pragma once

#include <set>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace engine {

/// Raw input state as of the current frame: keys, touches and the primary pointer.
class Input {
  public:
    static bool getKey(int key);
    static bool getKeyDown(int key);
    static bool getKeyUp(int key);
    static bool anyKey();
    static bool anyKeyDown();
    static int touchCount();
    /// The primary pointer (mouse button or first touch) is held.
    static bool pointerHeld();
    static Vec2 pointerPosition();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    /// Event system only: records one event of this frame.
    static void feed(const InputEvent& e);
    /// Engine only: clears the per-frame "down" and "up" sets.
    static void beginFrame();
    static void reset();
};

}  // namespace engine
