/*
 * Forwards settings and queries to the shared state that drives a tween. An empty handle is
 * allowed throughout: setters do nothing and still return the handle for chaining, and queries
 * give false or 0.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenCore.h"

namespace engine {

Tween& Tween::setDelay(double seconds) {
    if (state) state->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (state) state->ease = ease;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (state) state->unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(Node* node) {
    if (state) {
        state->target = node;
        // A null node clears this flag too, so the tween counts as having no target.
        state->hasTarget = node != nullptr;
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (state) state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (state) state->kill(complete);
}

bool Tween::isActive() const {
    return state && state->active();
}

bool Tween::isComplete() const {
    return state && state->completed();
}

double Tween::duration() const {
    return state ? state->duration : 0;
}

double Tween::delay() const {
    return state ? state->delay : 0;
}

Task<void> Tween::completion() const {
    if (state) return state->completion();
    // An empty handle gives a task that is already finished, so code awaiting it goes on instead
    // of waiting for a tween that does not exist.
    TaskCompletionSource<void> done;
    done.setResult();
    return done.task();
}

}  // namespace engine
