#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Resumes waiting coroutines at their moment of the frame. A wait registered during frame N
/// is first considered in frame N+1 (end-of-frame waits: at the end of frame N when registered
/// before that step). Waits are withdrawn when their coroutine is cancelled.
class Scheduler {
  public:
    enum class Kind { NextFrame, Delay, DelayRealtime, Predicate, EndOfFrame };

    struct Waiter {
        Kind kind;
        std::coroutine_handle<> handle;
        uint64_t frame = 0;  // frame during which the wait began
        double due = 0;
        std::function<bool()> predicate;
        std::exception_ptr error;  // a predicate that threw; rethrown in the waiting coroutine
        bool alive = true;
    };
    using WaiterPtr = std::shared_ptr<Waiter>;

    static Scheduler& current();

    WaiterPtr add(Kind kind, std::coroutine_handle<> h, double due = 0, std::function<bool()> pred = {});
    /// Frame step 6: next-frame waiters, due delays, true predicates, in registration order.
    void resumeDue();
    /// Frame step 9.
    void resumeEndOfFrame();
    /// Waits still registered.
    size_t pending() const;
    /// Drops every wait without resuming (engine shut-down).
    void clear();

    Scheduler();
    ~Scheduler();

  private:
    std::vector<WaiterPtr> frameWaiters;
    std::vector<WaiterPtr> endWaiters;
};

}  // namespace engine
