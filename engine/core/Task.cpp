/*
 * Tracks detached coroutines by frame address so that shut-down can destroy those still waiting,
 * and combines several tasks into one. The registry has no lock, so detaching, finishing and
 * shutting down must not overlap across threads.
 */
#include "engine/core/Task.h"

#include <set>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {

std::set<void*>& detachedFrames() {
    static std::set<void*> frames;
    return frames;
}

}  // namespace

void registerDetached(std::coroutine_handle<> h) {
    detachedFrames().insert(h.address());
}
void unregisterDetached(std::coroutine_handle<> h) {
    detachedFrames().erase(h.address());
}

void logDetachedError(const std::string& label, std::exception_ptr error) {
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered, so that its message can
        // be logged.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::error("Task '" + label + "' failed: " + e.what());
    } catch (...) {
        Log::error("Task '" + label + "' failed with an unknown exception");
    }
}

}  // namespace detail

void destroyDetachedTasks() {
    auto& frames = detail::detachedFrames();
    while (!frames.empty()) {
        void* address = *frames.begin();
        // Removed before destroy, which skips the final suspend step where a finished task
        // unregisters itself. Starting again from begin() keeps the loop valid if destroying one
        // frame changes the set.
        frames.erase(frames.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

size_t detachedTaskCount() {
    return detail::detachedFrames().size();
}

namespace {

// Capturing lambdas stay out of coroutine bodies: g++ 12 mishandles some of them there.
void notifyFirst(std::vector<Task<void>>& tasks, TaskCompletionSource<size_t> first) {
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Each callback copies the source, and the copies share one state, so only the first
        // setResult counts.
        tasks[i].onComplete([first, i]() mutable { first.setResult(i); });
    }
}

}  // namespace

Task<size_t> whenAny(std::vector<Task<void>> tasks) {
    // Thrown inside a coroutine body, so it surfaces when the returned task is awaited, not at the
    // call.
    if (tasks.empty()) throw std::invalid_argument("whenAny needs at least one task");
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].done()) {
            // Called only to rethrow a stored exception.
            tasks[i].result();
            co_return i;
        }
    }
    TaskCompletionSource<size_t> first;
    notifyFirst(tasks, first);
    size_t winner = co_await first.task();
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (i != winner) tasks[i].reset();  // cancels the losers now, not when this task is dropped
    }
    tasks[winner].result();
    co_return winner;
}

Task<void> whenAll(std::vector<Task<void>> tasks) {
    // The tasks are already under way, so awaiting them in turn does not run them one after
    // another.
    for (auto& t : tasks) co_await t;
}

}  // namespace engine
