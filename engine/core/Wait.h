#pragma once

#include <functional>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

/// Common awaiter: registers with the scheduler on suspend and withdraws when destroyed
/// (which is what happens to it when its coroutine is cancelled).
struct ScheduledWait {
    Scheduler::Kind kind;
    double due = 0;
    std::function<bool()> predicate;
    Scheduler::WaiterPtr waiter;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        waiter = Scheduler::current().add(kind, h, due, std::move(predicate));
    }
    void await_resume() {
        if (waiter && waiter->error) std::rethrow_exception(waiter->error);
    }
    ScheduledWait(Scheduler::Kind k, double d, std::function<bool()> p = {})
        : kind(k), due(d), predicate(std::move(p)) {}
    ScheduledWait(ScheduledWait&&) = default;
    ~ScheduledWait() {
        if (waiter) waiter->alive = false;
    }
};

}  // namespace detail

/// Waits `seconds` of scaled game time (frozen while the time scale is 0); resumes in the
/// frame step of the first frame at or after the due time, never in the frame it began.
inline detail::ScheduledWait delay(double seconds) {
    return {Scheduler::Kind::Delay, Time::time() + seconds};
}
/// Waits `seconds` of real time since start-up, whatever the time scale.
inline detail::ScheduledWait delayRealtime(double seconds) {
    return {Scheduler::Kind::DelayRealtime, Time::realtimeSinceStartup() + seconds};
}
/// Resumes in the next frame's scheduler step.
inline detail::ScheduledWait nextFrame() {
    return {Scheduler::Kind::NextFrame, 0};
}
/// Resumes after drawing, at the end of the current frame.
inline detail::ScheduledWait endOfFrame() {
    return {Scheduler::Kind::EndOfFrame, 0};
}
/// Tests `predicate` at each frame's scheduler step, starting with the next frame.
inline detail::ScheduledWait waitUntil(std::function<bool()> predicate) {
    return {Scheduler::Kind::Predicate, 0, std::move(predicate)};
}

}  // namespace engine
