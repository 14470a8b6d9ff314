/*
 * Collects callables from other threads in a mutex-guarded queue and runs them in batches on the
 * thread that drains it.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

}  // namespace

void MainThread::post(std::function<void()> work) {
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(work));
}

void MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        // Taking the whole batch and releasing the lock before running it lets work call post
        // without deadlocking; what it posts waits for the next drain.
        batch.swap(queue());
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::error(std::string("MainThread: posted work failed: ") + e.what());
        }
    }
}

void MainThread::clear() {
    std::lock_guard lock(queueMutex());
    queue().clear();
}

}  // namespace engine
