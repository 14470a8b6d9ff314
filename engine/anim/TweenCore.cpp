/*
 * Carries a tween through its life: goTo waits out the delay, takes the start values once, renders
 * and completes, while kill ends it early. Both endings finish the waiting tasks. Since begin,
 * render and onUpdate can run code that ends the tween, active() is asked again after them.
 */
#include "engine/anim/TweenCore.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"

namespace engine::detail {

bool TweenCore::targetAlive() const {
    return (!hasTarget || target.alive()) && (!hasGuard || guard.alive());
}

void TweenCore::goTo(double time) {
    if (!active()) return;
    elapsedTime = time;
    const double local = time - delay;
    // With a delay of 0.5, time 0.3 gives local = -0.2, so nothing is shown yet.
    if (local < -kAnimationTimeEpsilon) return;
    if (!started) {
        started = true;
        begin();
        if (!active()) return;
    }
    const bool atEnd = local >= duration - kAnimationTimeEpsilon;
    render(atEnd ? duration : std::max(local, 0.0), atEnd);
    if (onUpdate && active()) onUpdate();
    if (atEnd && active()) {
        // Set before onComplete runs, so a kill from inside the callback returns at once.
        complete = true;
        if (onComplete) onComplete();
        finishWaiters();
    }
}

void TweenCore::kill(bool jumpToEnd) {
    if (!active()) return;
    if (jumpToEnd && targetAlive()) goTo(span());
    if (!active()) return;
    killed = true;
    onStopped();
    finishWaiters();
}

void TweenCore::drop() {
    kill(false);
}

Task<void> TweenCore::completion() {
    TaskCompletionSource<void> source;
    if (active())
        waiters.push_back(source);
    else
        source.setResult();
    return source.task();
}

void TweenCore::finishWaiters() {
    // Resuming a waiter runs game code, which may add waiters of its own: take the list first.
    auto list = std::move(waiters);
    waiters.clear();
    for (auto& w : list) w.setResult();
}

}  // namespace engine::detail
