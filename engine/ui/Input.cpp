/*
 * Keeps one global snapshot of keys and pointers that game code can poll. EventSystem::process()
 * fills it through feed(), and a Services-phase hook calls beginFrame() to drop the one-frame
 * facts. Held keys, touches and the pointer position last until an event or reset() changes them.
 */
#include "engine/ui/Input.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// `held` and `touches` last across frames, while `down`, `up` and `anyDown` last until the next
// beginFrame().
struct State {
    std::set<int> held, down, up, touches;
    Vec2 pointer;
    bool anyDown = false;
};
State g;

const bool registered = [] {
    Engine::registerModule([](Engine& e) {
        // A new engine starts with no keys or touches left over from an earlier one.
        Input::reset();
        e.addHook(Engine::Phase::Services, [] { Input::beginFrame(); });
    });
    return true;
}();

}  // namespace

bool Input::getKey(int key) {
    return g.held.count(key) > 0;
}
bool Input::getKeyDown(int key) {
    return g.down.count(key) > 0;
}
bool Input::getKeyUp(int key) {
    return g.up.count(key) > 0;
}
bool Input::anyKey() {
    return !g.held.empty() || !g.touches.empty();
}
bool Input::anyKeyDown() {
    return g.anyDown;
}
int Input::touchCount() {
    return static_cast<int>(g.touches.size());
}
bool Input::pointerHeld() {
    return g.touches.count(0) > 0;
}
Vec2 Input::pointerPosition() {
    return g.pointer;
}

// Reads as on when there is no event system; setting it then does nothing.
bool Input::multiTouchEnabled() {
    return !EventSystem::exists() || EventSystem::current().multiTouchEnabled;
}
void Input::setMultiTouchEnabled(bool enabled) {
    if (EventSystem::exists()) EventSystem::current().multiTouchEnabled = enabled;
}

// A key pressed and released within one frame ends up in both `down` and `up` but not in `held`,
// so a quick tap is still seen. Only pointer 0 moves the stored position.
void Input::feed(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            g.held.insert(e.key);
            g.down.insert(e.key);
            g.anyDown = true;
            break;
        case InputEvent::Kind::KeyUp:
            g.held.erase(e.key);
            g.up.insert(e.key);
            break;
        case InputEvent::Kind::PointerDown:
            g.touches.insert(e.pointerId);
            g.anyDown = true;
            if (e.pointerId == 0) g.pointer = {e.x, e.y};
            break;
        case InputEvent::Kind::PointerMove:
            if (e.pointerId == 0) g.pointer = {e.x, e.y};
            break;
        case InputEvent::Kind::PointerUp:
            g.touches.erase(e.pointerId);
            if (e.pointerId == 0) g.pointer = {e.x, e.y};
            break;
        case InputEvent::Kind::TextInput:
            break;  // for the focused input field, not key state
    }
}

void Input::beginFrame() {
    g.down.clear();
    g.up.clear();
    g.anyDown = false;
}

void Input::reset() {
    g = State{};
}

}  // namespace engine
