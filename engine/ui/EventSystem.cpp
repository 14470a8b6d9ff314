/*
 * Turns each frame's queued platform events into calls on widget handlers. process() runs in the
 * engine's Input phase, records every event in Input, passes typing to the focused InputField and
 * sends pointer events through admits() to down(), move() or up(). Those three share the
 * `pointers` map: a press makes an entry, moves update it and the release removes it. Targets are
 * kept as Ref<Node> and looked up again before use, because a handler may destroy a node while the
 * pointer is held.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

EventSystem* g_current = nullptr;

// Takes the first active and enabled component that implements H, so a disabled one is passed over
// in routing.
template <class H>
H* handlerOn(Node* n) {
    for (auto& c : n->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

template <class H>
Node* nearest(Node* from) {
    for (Node* n = from; n; n = n->parent())
        if (handlerOn<H>(n)) return n;
    return nullptr;
}

// Stops at the nearest node with either handler, so a child that handles only presses hides a
// clickable ancestor from that press.
Node* pressTarget(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        if (handlerOn<PointerDownHandler>(n) || handlerOn<PointerClickHandler>(n)) return n;
    return nullptr;
}

Node* clickTarget(Node* hit) {
    return nearest<PointerClickHandler>(hit);
}

// The constructor stores the new object in g_current, which is what the second callback deletes.
const bool registered = [] {
    Engine::registerModule([](Engine& e) { new EventSystem(e); }, [](Engine&) { delete g_current; });
    return true;
}();

}  // namespace

EventSystem::EventSystem(Engine& engine) : eng(engine) {
    g_current = this;
    hook = eng.addHook(Engine::Phase::Input, [this] { process(); });
}

EventSystem::~EventSystem() {
    eng.removeHook(hook);
    if (g_current == this) g_current = nullptr;
}

EventSystem& EventSystem::current() {
    if (!g_current) throw std::logic_error("no event system: create an engine::Engine first");
    return *g_current;
}

bool EventSystem::exists() {
    return g_current != nullptr;
}

Node* EventSystem::pressedBy(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : it->second.pressed.tryGet();
}

// Needs lastPosition to be the previous position still, or delta comes out as zero. The caller
// fills in `hit` where it has one.
PointerEventData EventSystem::makeData(int id, Vec2 screen, const Pointer& p) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.delta = screen - p.lastPosition;
    e.worldPosition = Canvas::screenToWorld(screen);
    e.pressed = p.pressed.tryGet();
    e.dragging = p.dragging;
    return e;
}

void EventSystem::process() {
    for (const InputEvent& ev : eng.frameInput()) {
        // Comes before the enabled check, so key and touch state stays current while routing is
        // off.
        Input::feed(ev);
        if (!enabled) continue;
        if (InputField* field = InputField::focused()) {
            if (ev.kind == InputEvent::Kind::Text)
                field->type(ev.text);
            else if (ev.kind == InputEvent::Kind::KeyDown && ev.key == 8)
                field->backspace();
            else if (ev.kind == InputEvent::Kind::KeyDown && ev.key == 13)
                field->endEdit();
        }
        const bool pointer = ev.kind == InputEvent::Kind::PointerDown ||
                             ev.kind == InputEvent::Kind::PointerMove ||
                             ev.kind == InputEvent::Kind::PointerUp;
        if (!pointer) continue;
        if (!admits(ev)) continue;
        const Vec2 screen{ev.x, ev.y};
        // Caught per event, so one throwing pointer handler does not stop the rest of the frame's
        // input.
        try {
            if (ev.kind == InputEvent::Kind::PointerDown)
                down(ev.pointerId, screen);
            else if (ev.kind == InputEvent::Kind::PointerMove)
                move(ev.pointerId, screen);
            else
                up(ev.pointerId, screen);
        } catch (const std::exception& e) {
            Log::error(std::string("input handler failed: ") + e.what());
        }
    }
}

// With multi-touch off, finger 1 down makes soloPointer 1 and finger 2 is refused. When finger 1
// lifts, its release is still routed and soloPointer returns to kNoPointer; finger 2, still down,
// stays refused, since only a new press can claim the slot.
bool EventSystem::admits(const InputEvent& ev) {
    const bool lifted = ev.kind == InputEvent::Kind::PointerUp;
    if (multiTouchEnabled) {
        if (lifted && ev.pointerId == soloPointer) soloPointer = kNoPointer;
        return true;
    }
    if (soloPointer == kNoPointer && ev.kind == InputEvent::Kind::PointerDown) soloPointer = ev.pointerId;
    if (ev.pointerId != soloPointer) {
        // A pointer pressed before multi-touch went off is forgotten, not left held.
        if (lifted) pointers.erase(ev.pointerId);
        return false;
    }
    if (lifted) soloPointer = kNoPointer;
    return true;
}

void EventSystem::down(int id, Vec2 screen) {
    // A press anywhere but on the focused field ends its edit.
    Pointer p;
    p.pressPosition = p.lastPosition = screen;
    Node* hit = UiTree::raycast(Canvas::screenToWorld(screen));
    p.pressed = hit ? pressTarget(hit) : nullptr;
    p.dragTarget = hit ? nearest<DragHandler>(hit) : nullptr;
    // Stored before endEdit() and the press handler run, so pressedBy() already answers inside
    // them.
    pointers[id] = p;
    if (InputField* field = InputField::focused();
        field && (!hit || (hit != field->node() && !hit->isChildOf(field->node()))))
        field->endEdit();
    PointerEventData e = makeData(id, screen, p);
    e.hit = hit;
    if (Node* target = p.pressed.tryGet())
        if (auto* h = handlerOn<PointerDownHandler>(target)) h->onPointerDown(e);
}

void EventSystem::move(int id, Vec2 screen) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    Pointer& p = it->second;
    Node* dragNode = p.dragTarget.tryGet();
    // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10
    // away and starts the drag. Without a drag target `dragging` stays false, so a far move can
    // still end in a click.
    if (dragNode && !p.dragging && Vec2::distance(screen, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        PointerEventData e = makeData(id, screen, p);
        if (auto* h = handlerOn<DragHandler>(dragNode)) h->onBeginDrag(e);
    }
    // The same move that begins a drag also delivers its first onDrag. The target is fetched again
    // because onBeginDrag may have destroyed it.
    if (p.dragging && (dragNode = p.dragTarget.tryGet())) {
        PointerEventData e = makeData(id, screen, p);
        if (auto* h = handlerOn<DragHandler>(dragNode)) h->onDrag(e);
    }
    p.lastPosition = screen;
}

void EventSystem::up(int id, Vec2 screen) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so the pointer no longer counts as held even if
    // one throws.
    Pointer p = it->second;
    pointers.erase(it);
    PointerEventData e = makeData(id, screen, p);
    Node* hit = UiTree::raycast(e.worldPosition);
    e.hit = hit;
    Node* pressed = p.pressed.tryGet();
    if (pressed)
        if (auto* h = handlerOn<PointerUpHandler>(pressed)) h->onPointerUp(e);
    if (p.dragging) {
        if (Node* d = p.dragTarget.tryGet())
            if (auto* h = handlerOn<DragHandler>(d)) h->onEndDrag(e);
    } else if (pressed && hit && clickTarget(hit) == pressed && p.pressed.alive()) {
        if (auto* h = handlerOn<PointerClickHandler>(pressed)) h->onPointerClick(e);
    }
}

void EventSystem::passDragToParent(Node* from, PointerEventData& e, int phase) {
    if (!from) return;
    // Starts at the parent, so a handler that forwards its own drag is not called again. The phase
    // is negative for begin, zero for drag and positive for end.
    Node* target = nearest<DragHandler>(from->parent());
    if (!target) return;
    auto* h = handlerOn<DragHandler>(target);
    if (phase < 0)
        h->onBeginDrag(e);
    else if (phase == 0)
        h->onDrag(e);
    else
        h->onEndDrag(e);
}

}  // namespace engine
