/*
 * Holds suspended coroutines in two lists, one for end-of-frame waits and one for the other kinds,
 * and resumes those whose moment has come. Each pass swaps its list out before walking it, because
 * a resumed coroutine may register new waits, and then puts the unfinished waits back ahead of the
 * new ones. The shared alive flag marks a wait as pending; clearing it withdraws the wait without
 * searching the lists.
 */
#include "engine/core/Scheduler.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {
namespace {
Scheduler* g_current = nullptr;
// Clocks are sums of frame times; a due time a rounding error away counts as reached.
constexpr double kEpsilon = 1e-7;
}  // namespace

Scheduler::Scheduler() {
    // The first scheduler becomes the current one; another created while it lives does not replace
    // it.
    if (!g_current) g_current = this;
}

Scheduler::~Scheduler() {
    clear();
    if (g_current == this) g_current = nullptr;
}

Scheduler& Scheduler::current() {
    if (!g_current) throw std::logic_error("no scheduler: create an engine::Engine first");
    return *g_current;
}

Scheduler::WaiterPtr Scheduler::add(Kind kind, std::coroutine_handle<> h, double due,
                                    std::function<bool()> pred) {
    auto w = std::make_shared<Waiter>();
    w->kind = kind;
    w->handle = h;
    // The frame stamp lets the resume steps tell waits begun in this frame from older ones.
    w->frame = Time::frameCount();
    w->due = due;
    w->predicate = std::move(pred);
    (kind == Kind::EndOfFrame ? endWaiters : frameWaiters).push_back(w);
    return w;
}

void Scheduler::resumeDue() {
    const uint64_t frame = Time::frameCount();
    std::vector<WaiterPtr> batch;
    batch.swap(frameWaiters);
    std::vector<WaiterPtr> keep;
    keep.reserve(batch.size());
    for (auto& w : batch) {
        // A coroutine resumed earlier in this pass may have withdrawn this wait.
        if (!w->alive) continue;
        // A wait begun in frame 5 is kept here during frame 5 and first tested in frame 6.
        if (w->frame >= frame) {
            keep.push_back(std::move(w));
            continue;
        }
        bool ready = false;
        switch (w->kind) {
            case Kind::NextFrame:
                ready = true;
                break;
            case Kind::Delay:
                // With a due time of 0.3, a clock that has summed to 0.29999999 counts as reached.
                ready = Time::time() + kEpsilon >= w->due;
                break;
            case Kind::DelayRealtime:
                ready = Time::realtimeSinceStartup() + kEpsilon >= w->due;
                break;
            case Kind::Predicate:
                try {
                    ready = w->predicate();
                } catch (...) {
                    // A throwing predicate ends the wait, and the stored exception is there for
                    // the resumed coroutine to pick up.
                    w->error = std::current_exception();
                    ready = true;
                }
                break;
            case Kind::EndOfFrame:
                ready = true;
                break;
        }
        // alive is read again because the predicate itself can run code that withdraws the wait.
        if (!ready || !w->alive) {
            if (w->alive) keep.push_back(std::move(w));
            continue;
        }
        // Cleared before resuming, since the coroutine may finish or begin another wait inside
        // resume; this one must no longer count as pending.
        w->alive = false;
        w->handle.resume();
    }
    // Waits registered while resuming were appended to frameWaiters; keep them after the old ones.
    keep.insert(keep.end(), std::make_move_iterator(frameWaiters.begin()),
                std::make_move_iterator(frameWaiters.end()));
    frameWaiters.swap(keep);
}

void Scheduler::resumeEndOfFrame() {
    const uint64_t frame = Time::frameCount();
    std::vector<WaiterPtr> batch;
    batch.swap(endWaiters);
    std::vector<WaiterPtr> keep;
    for (auto& w : batch) {
        if (!w->alive) continue;
        // Unlike in resumeDue, a wait stamped with the current frame is due now; only one stamped
        // for a later frame is held back.
        if (w->frame > frame) {
            keep.push_back(std::move(w));
            continue;
        }
        w->alive = false;
        w->handle.resume();
    }
    // A coroutine that waits for the end of the frame from inside this step waits for the next one.
    for (auto& w : endWaiters) w->frame = frame + 1;
    keep.insert(keep.end(), std::make_move_iterator(endWaiters.begin()),
                std::make_move_iterator(endWaiters.end()));
    endWaiters.swap(keep);
}

size_t Scheduler::pending() const {
    size_t n = 0;
    for (auto& w : frameWaiters) n += w->alive;
    for (auto& w : endWaiters) n += w->alive;
    return n;
}

void Scheduler::clear() {
    // Flags are cleared before the lists because add hands out shared pointers, and a holder must
    // be able to see that its wait is gone.
    for (auto& w : frameWaiters) w->alive = false;
    for (auto& w : endWaiters) w->alive = false;
    frameWaiters.clear();
    endWaiters.clear();
}

}  // namespace engine
