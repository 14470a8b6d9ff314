/*
 * Plays a controller's states on its own node and the nodes below: it samples the tracks at the
 * current time, writes the values and calls the events passed on the way. play() only stores a
 * request, which the next advance() from AnimationSystem takes up; time runs from the advance
 * after that. Events run game code that may request another state, change the controller or
 * destroy the animator, so a step checks for this between loop rounds. playAndWait builds on the
 * same requests and queries to let a coroutine wait for a state.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/res/ResourceError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Properties.h"

namespace engine {

ENGINE_COMPONENT(Animator);

namespace {
// A huge step through a short looping clip passes its events at most this many times.
constexpr int kMaxLoopsPerStep = 100;
// currentStateName returns a reference, so the name used when there is no state needs static
// storage.
const std::string kNoState;

// Gives the first live component that implements P. An empty componentType accepts any component,
// otherwise its typeName has to match; null when none fits.
template <class P>
P* propertyOn(Node* node, const std::string& componentType) {
    for (auto& c : node->components()) {
        if (c->isDestroyed() || (!componentType.empty() && c->typeName() != componentType)) continue;
        if (auto* p = dynamic_cast<P*>(c.get())) return p;
    }
    return nullptr;
}
}  // namespace

Animator::~Animator() {
    unregister();
}

void Animator::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("speed")) setSpeed(properties.at("speed").get<double>());
    if (!properties.contains("controller")) return;
    const std::string path = properties.at("controller").get<std::string>();
    try {
        // The controller is loaded before any member changes, so a throw leaves the animator as it
        // was.
        setController(path);
    } catch (const ResourceError& e) {
        // A broken controller leaves the screen usable without its animation, and says why.
        Log::error("Animator in " + context.file + " " + context.pointer + ": " + e.what());
    }
}

void Animator::awake() {
    AnimationSystem::current().addAnimator(this);
    registered = true;
}

void Animator::onDestroy() {
    unregister();
}

void Animator::unregister() {
    // Both onDestroy and the destructor come here. The flag makes the second call return before
    // AnimationSystem::current(), which throws when no engine exists.
    if (!registered) return;
    registered = false;
    AnimationSystem::current().removeAnimator(this);
}

void Animator::setController(std::string_view path) {
    setController(AnimationSystem::current().controller(path));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    ctrl = std::move(controller);
    // A pending request points to a state of the former controller, so it cannot be kept.
    pending.reset();
    current = ctrl ? &ctrl->defaultState() : nullptr;
    entered = false;
    stateTime = playedTime = 0;
    // enter() sizes this list again for its state's tracks; writeTracks indexes it and so must not
    // run before enter().
    targets.clear();
}

bool Animator::hasState(std::string_view name) const {
    return ctrl && ctrl->state(name);
}

// Queues a state for the next advance(); a later call before then replaces the request. A layer
// other than -1 or 0, or an unknown state, is logged once and leaves an earlier request in place.
void Animator::play(const std::string& state, int layer, double normalizedTime) {
    const std::string where = "Animator on " + (node() ? node()->path() : std::string("?"));
    if (layer != -1 && layer != 0) {
        logOnce("layer " + std::to_string(layer),
                where + ": layer " + std::to_string(layer) + " does not exist");
        return;
    }
    const AnimationState* s = ctrl ? ctrl->state(state) : nullptr;
    if (!s) {
        logOnce("state " + state, where + ": state \"" + state + "\" is not in " +
                                      (ctrl ? ctrl->path() : std::string("its controller (it has none)")));
        return;
    }
    pending = Pending{s, normalizedTime};
}

const std::string& Animator::currentStateName() const {
    return current ? current->name : kNoState;
}

double Animator::currentStateLength() const {
    return current ? current->length : 0;
}

double Animator::stateLengthIfCurrent(std::string_view name) const {
    return current && current->name == name ? current->length : 0;
}

// Counts on past 1: after 3 seconds from the start, a 2-second state gives 1.5, whether it loops
// or holds its end. An entered state without length gives 1.
double Animator::normalizedTime() const {
    if (!current || !entered) return 0;
    return current->length > 0 ? playedTime / current->length : 1;
}

bool Animator::currentStateEnded() const {
    return current && entered && !current->loop && stateTime >= current->length - kAnimationTimeEpsilon;
}

void Animator::enter(const AnimationState* state, double normalizedTime) {
    if (state == current && entered && std::isinf(normalizedTime) && normalizedTime < 0) return;
    if (std::isinf(normalizedTime)) normalizedTime = 0;
    const double length = state->length;
    double start = std::max(normalizedTime, 0.0) * length;
    if (state->loop && length > 0) start = std::fmod(start, length);
    if (!state->loop) start = std::min(start, length);
    current = state;
    entered = true;
    stateTime = start;
    playedTime = start;
    targets.assign(state->tracks.size(), Ref<Node>());
    writeTracks();
    // With both bounds at the start time, events at that moment fire and earlier ones are skipped.
    fireEvents(start, start, true);
}

// Either enters a requested or first state, which uses up this step without moving time, or moves
// the running state on by the scaled seconds.
void Animator::advance(double seconds) {
    if (!ctrl || !current) return;
    if (pending) {
        const Pending p = *pending;
        pending.reset();
        enter(p.state, p.normalizedTime);
        return;
    }
    if (!entered) {
        enter(current, 0);
        return;
    }
    const double d = std::max(seconds, 0.0) * speedFactor;
    const AnimationState* state = current;
    const double length = state->length;
    double from = stateTime, to = stateTime + d;
    playedTime += d;
    if (state->loop) {
        // A 1-second loop at 0.9 stepped by 0.3 aims at 1.2: events after 0.9 up to 1 fire, then
        // those at 0, and the code below finishes with the stretch from 0 to 0.2.
        for (int loops = 0; to >= length - kAnimationTimeEpsilon && loops < kMaxLoopsPerStep; ++loops) {
            fireEvents(from, length, false);
            // A handler has taken the animator elsewhere, so the rest of this step is given up.
            if (current != state || pending || isDestroyed()) return;
            from = 0;
            to = std::max(to - length, 0.0);
            // The lower bound is exclusive, so -1 lets events at 0 through; the following range
            // starts from 0 and does not repeat them.
            fireEvents(-1, 0, false);  // the events at the start of the next round
        }
        // Still true only when the loop stopped at kMaxLoopsPerStep: the events of the remaining
        // rounds are skipped, but the time within the round stays right.
        if (to >= length) to = std::fmod(to, length);
    } else if (to >= length - kAnimationTimeEpsilon) {
        // Later steps both start and stop here, so the events at the end do not fire again while
        // the pose is held.
        to = length;
    }
    stateTime = to;
    // Written before the events, so that handlers see the nodes in the pose of the new time.
    writeTracks();
    fireEvents(from, to, false);
}

void Animator::writeTracks() {
    Node* self = node();
    if (!self || !current) return;
    for (size_t i = 0; i < current->tracks.size(); ++i) {
        const AnimationTrack& track = current->tracks[i];
        // Found nodes are kept per track; once a reference is empty, the path is searched again.
        // An empty path means the animator's own node.
        Node* target = targets[i].tryGet();
        if (!target) {
            target = track.path.empty() ? self : self->find(track.path);
            if (!target) {
                logOnce("path " + track.path, "Animator on " + self->path() + ": no child \"" + track.path +
                                                  "\" for state \"" + current->name + "\"");
                continue;
            }
            targets[i] = target;
        }
        // Rotation, alpha and fill use only x, and Active takes any x other than 0 as on.
        const Vec2 v = track.sample(stateTime);
        // A state holding its pose writes the same values every frame; writing them anyway
        // would count as a change and lay out and re-place the whole scene each frame.
        switch (track.property) {
            case TrackProperty::Position:
                if (target->anchoredPosition() != v) target->setAnchoredPosition(v);
                break;
            case TrackProperty::Scale:
                if (target->localScale() != v) target->setLocalScale(v);
                break;
            case TrackProperty::Rotation:
                if (target->localRotation() != v.x) target->setLocalRotation(v.x);
                break;
            case TrackProperty::Active:
                target->setActive(v.x != 0);
                break;
            case TrackProperty::Alpha:
            case TrackProperty::Fill: {
                const bool alpha = track.property == TrackProperty::Alpha;
                AlphaProperty* a = alpha ? propertyOn<AlphaProperty>(target, track.component) : nullptr;
                FillProperty* f = alpha ? nullptr : propertyOn<FillProperty>(target, track.component);
                if (a) a->setAlpha(v.x);
                if (f) f->setFillAmount(v.x);
                if (!a && !f)
                    logOnce("property " + track.path, "Animator on " + self->path() + ": \"" + track.path +
                                                          "\" has no " + (alpha ? "alpha" : "fill") +
                                                          " property for state \"" + current->name + "\"");
                break;
            }
        }
    }
}

// Covers times after `from` up to and including `to`, plus `from` itself with includeFrom. Steps
// from 0 to 0.5 and 0.5 to 1 therefore fire an event at 0.5 once, in the first. The tolerance
// shifts both bounds alike to keep this true for rounded sums.
void Animator::fireEvents(double from, double to, bool includeFrom) {
    const AnimationState* state = current;
    for (const AnimationEvent& e : state->events) {
        const bool after =
            includeFrom ? e.time >= from - kAnimationTimeEpsilon : e.time > from + kAnimationTimeEpsilon;
        if (!after || e.time > to + kAnimationTimeEpsilon) continue;
        bool handled = false;
        // A handler may add components: walk a copy of the list.
        auto components = node()->components();
        for (auto& c : components) {
            if (c->isDestroyed()) continue;
            // The call stands left of the `||`, so further receivers are called even after one has
            // handled the event.
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()))
                handled = r->invokeAnimationEvent(e.method, e.argument) || handled;
        }
        if (!handled)
            logOnce("event " + e.method, "Animator on " + node()->path() +
                                             ": no component handles the event \"" + e.method +
                                             "\" of state \"" + state->name + "\"");
        // A handler that played another state or destroyed the node ends this pass.
        if (current != state || isDestroyed() || node()->isDestroyed()) return;
    }
}

void Animator::logOnce(const std::string& key, const std::string& message) {
    // A missing child is met again on every frame; the key set keeps it to one line in the log.
    if (reported.insert(key).second) Log::warning(message);
}

namespace {

// Also true for an animator that is gone or disabled: stepAnimators skips it, and the request
// might never be taken up.
std::function<bool()> playTookEffect(Ref<Animator> animator) {
    return [animator] {
        Animator* a = animator.tryGet();
        return !a || !a->isActiveAndEnabled() || !a->hasPendingPlay();
    };
}

// A looping state does not end by itself, so waiting on one lasts until another state is requested
// or entered, or the animator is disabled or gone.
std::function<bool()> stateOver(Ref<Animator> animator, std::string state) {
    return [animator, state] {
        Animator* a = animator.tryGet();
        return !a || !a->isActiveAndEnabled() || a->hasPendingPlay() || a->currentStateName() != state ||
               a->currentStateEnded();
    };
}

}  // namespace

// The arguments are taken by value because the coroutine may outlive those of its caller.
Task<void> playAndWait(Ref<Animator> animator, std::string state, double normalizedTime) {
    Animator* a = animator.tryGet();
    if (!a) co_return;
    a->play(state, -1, normalizedTime);
    // No request here means that play() refused the state, so there is nothing to wait for.
    if (!a->hasPendingPlay()) co_return;
    auto tookEffect = waitUntil(playTookEffect(animator));
    co_await tookEffect;
    // Needs the first wait to be over, because stateOver counts a pending request as the end and
    // would return at once.
    auto over = waitUntil(stateOver(animator, state));
    co_await over;
}

}  // namespace engine
