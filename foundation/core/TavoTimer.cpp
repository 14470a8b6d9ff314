/*
 * Creates timers, hands them to the scene's manager and decides on each tick whether a deadline
 * has passed. The public factories share Make, which stamps both deadlines from one clock reading
 * and registers the timer. They attach the callbacks afterwards, which is in time because
 * registering only queues the timer for the manager's next step.
 */
#include "foundation/core/TavoTimer.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/TavoTimerManager.h"

namespace Vastrel {

float TavoTimer::Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

void TavoTimer::InitTavoTimerManager() {
    if (manager) return;
    auto* found = engine::findObjectOfType<TavoTimerManager>();
    if (!found) found = engine::Node::create("TimerManager")->add<TavoTimerManager>();
    manager = found;
}

std::shared_ptr<TavoTimer> TavoTimer::Make(float duration, bool loop, float interval) {
    auto t = std::make_shared<TavoTimer>();
    t->duration = duration;
    t->isLoop = loop;
    t->intervalTime = interval;
    const float now = Now();
    t->finalCompareTime = now + duration;
    t->intervalCompareTime = now + interval;
    InitTavoTimerManager();
    manager->RegisterTimer(t);
    return t;
}

std::shared_ptr<TavoTimer> TavoTimer::RegisterOnceTime(float duration, Callback onComplete) {
    auto t = Make(duration, false, 0);
    t->onComplete = std::move(onComplete);
    return t;
}

std::shared_ptr<TavoTimer> TavoTimer::RepeaterTime(float duration, Callback onUpdate) {
    auto t = Make(duration, true, 0);
    t->onComplete = std::move(onUpdate);
    return t;
}

std::shared_ptr<TavoTimer> TavoTimer::RegisterIntervalTimer(float duration, float intervalTime,
                                                            ProgressCallback onUpdate, Callback onComplete) {
    auto t = Make(duration, false, intervalTime);
    t->intervalHandler = std::move(onUpdate);
    t->onComplete = std::move(onComplete);
    return t;
}

// A timer the manager still holds, such as one cancelled earlier in the same frame, is simply
// revived; only a dropped one is queued again.
void TavoTimer::Restart() {
    isDone = false;
    const float now = Now();
    finalCompareTime = now + duration;
    intervalCompareTime = now + intervalTime;
    InitTavoTimerManager();
    if (!manager->Holds(this)) manager->RegisterTimer(shared_from_this());
}

void TavoTimer::Tick() {
    if (isDone) return;
    if (Now() >= finalCompareTime) {
        // Set before the callback, so that a callback may call Restart and keep the timer alive.
        if (!isLoop) isDone = true;
        // Counts from the old deadline, so lateness does not add up: a 2 s repeater due at 10 and
        // ticked at 10.3 is next due at 12.
        finalCompareTime += duration;
        if (onComplete) onComplete();
        return;
    }
    if (intervalTime > 0 && Now() >= intervalCompareTime) {
        intervalCompareTime += intervalTime;
        // Passes the elapsed share: with a duration of 10 and 4 s left, 1 - 4 / 10 = 0.6.
        if (intervalHandler) intervalHandler(1 - (finalCompareTime - Now()) / duration);
    }
}

}  // namespace Vastrel
