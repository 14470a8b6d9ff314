/*
 * Runs queued connections on a growing pool of threads. enqueue adds a job and starts a thread if
 * too few are waiting; work() takes jobs in order of arrival until a shutdown is asked for and the
 * queue is empty. The queue, the waiting count and stopping are guarded by lock.
 */
#include "tools/gameserver/ConnectionThreads.h"

#include <system_error>

namespace Quorrel::GameServer {

ConnectionThreads::ConnectionThreads(std::size_t maxThreads, std::function<void()> makeRoom)
    : maxThreads(maxThreads > 0 ? maxThreads : 1), makeRoom(std::move(makeRoom)) {}

ConnectionThreads::~ConnectionThreads() {
    shutdown();
}

void ConnectionThreads::enqueue(std::function<void()> fn) {
    bool full = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        jobs.push_back(std::move(fn));
        // Measured against the whole queue, as a woken thread may not have taken its job yet: 1
        // waiting and 2 queued still needs a new thread.
        if (waiting < jobs.size()) {
            full = threads.size() >= maxThreads;
            if (!full) {
                try {
                    threads.emplace_back([this] { work(); });
                } catch (const std::system_error&) {
                    // No thread to be had: the connection waits for one of those running.
                    full = true;
                }
            }
        }
    }
    ready.notify_one();
    // Called after the lock is released, so it does not hold up work().
    if (full && makeRoom) makeRoom();
}

void ConnectionThreads::shutdown() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    ready.notify_all();
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

void ConnectionThreads::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> hold(lock);
            ++waiting;
            ready.wait(hold, [this] { return !jobs.empty() || stopping; });
            --waiting;
            if (jobs.empty()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace Quorrel::GameServer
