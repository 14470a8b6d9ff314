/*
 * Syncs folders with fsync on one background thread, started by the first request. `request` puts
 * a folder in the worker's queue; `run` takes the whole queue as a batch and calls `now` for each
 * entry. The mutex guards the queue and the stop flag.
 */
#include "engine/platform/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Has no destructor to run, so it can still be read after the static Worker is gone.
std::atomic<bool> workerGone{false};

class Worker {
  public:
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
        workerGone = true;
    }

    void add(const std::filesystem::path& folder) {
        {
            std::lock_guard lock(mutex);
            if (std::find(queued.begin(), queued.end(), folder) == queued.end()) queued.push_back(folder);
            if (!thread.joinable()) thread = std::thread([this] { run(); });
        }
        wake.notify_one();
    }

  private:
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queued.empty(); });
            // Stopping alone does not end the loop: it returns only with an empty queue, so
            // folders queued before the destructor ran are still synced.
            if (queued.empty()) return;
            std::vector<std::filesystem::path> batch = std::move(queued);
            queued.clear();
            // The lock is dropped so that `add` need not wait for the disk. A folder queued again
            // meanwhile gets another sync, which its newer rename needs.
            lock.unlock();
            for (const auto& folder : batch) FolderSync::now(folder);
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::filesystem::path> queued;
    bool stopping = false;
    std::thread thread;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void FolderSync::request(const std::filesystem::path& folder) {
    // Saves made while the process tears its statics down are synced in place.
    if (workerGone) {
        now(folder);
        return;
    }
    worker().add(folder);
}

void FolderSync::now(const std::filesystem::path& folder) {
    // The parent path of a bare file name is empty, hence ".".
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
