#pragma once

#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Engine;
struct InputEvent;

/// Routes pointer input to widgets: a press goes to the top hit or its nearest ancestor that
/// handles presses or clicks; the release goes to that same object wherever the pointer is
/// lifted; a click follows only when the release is over it and no drag began; a drag goes to
/// the nearest ancestor that handles drags once the pointer moved past the drag threshold.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    static EventSystem& current();
    static bool exists();

    /// Movement (screen pixels) after which a press becomes a drag.
    float dragThreshold = 10;
    /// Off: only the first pointer pressed (whatever its id: a window numbers fingers from 1) is
    /// routed; the others are ignored until it is lifted.
    bool multiTouchEnabled = true;
    /// Turns all routing off (the game's global tap lock uses its own flags; this is the engine's).
    bool enabled = true;

    /// Input phase of the frame: routes the queued platform events.
    void process();
    /// Hands a drag event on to the nearest drag handler above `from` (a page inside a pager).
    static void passDragToParent(Node* from, PointerEventData& e, int phase);

    /// The pointer's current press target, if it is held.
    Node* pressedBy(int pointerId) const;

  private:
    struct Pointer {
        Ref<Node> pressed;
        Ref<Node> dragTarget;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    void down(int id, Vec2 screen);
    void move(int id, Vec2 screen);
    void up(int id, Vec2 screen);
    PointerEventData makeData(int id, Vec2 screen, const Pointer& p) const;
    /// With multi-touch off: whether the event's pointer is the one routed.
    bool admits(const InputEvent& ev);

    Engine& eng;
    int hook = 0;
    std::map<int, Pointer> pointers;
    static constexpr int kNoPointer = -1;
    int soloPointer = kNoPointer;
};

}  // namespace engine
