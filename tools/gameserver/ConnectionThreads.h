#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Quorrel::GameServer {

/// The listener's handler threads: one per open connection, started as connections come and kept
/// for the next ones, up to `maxThreads`. At the bound a new connection asks `makeRoom` to close
/// one that is doing nothing, and waits for its thread.
class ConnectionThreads : public httplib::TaskQueue {
  public:
    ConnectionThreads(std::size_t maxThreads, std::function<void()> makeRoom);
    ~ConnectionThreads() override;
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    void enqueue(std::function<void()> fn) override;
    /// Serves the connections already taken, then joins every thread.
    void shutdown() override;

  private:
    void work();

    const std::size_t maxThreads;
    const std::function<void()> makeRoom;
    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    std::size_t waiting = 0;
    bool stopping = false;
};

}  // namespace Quorrel::GameServer
