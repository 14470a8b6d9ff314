/*
 * Keeps queued work with the frame and real time before which it must not run. Both entry points
 * add an entry and see that the service hook is installed, and the hook drains what has come due.
 */
#include "sdk/system/LaterFrames.h"

#include "engine/core/Time.h"

namespace sdk {

LaterFrames::LaterFrames() : hook([this] { runDue(); }) {}

void LaterFrames::later(int frames, std::function<void()> work) {
    queue.push_back(
        {engine::Time::frameCount() + static_cast<uint64_t>(frames < 1 ? 1 : frames), 0, std::move(work)});
    hook.ensureInstalled();
}

void LaterFrames::afterSeconds(double seconds, std::function<void()> work) {
    queue.push_back(
        {engine::Time::frameCount() + 1, engine::Time::realtimeSinceStartup() + seconds, std::move(work)});
    hook.ensureInstalled();
}

void LaterFrames::runDue() {
    const uint64_t frame = engine::Time::frameCount();
    const double now = engine::Time::realtimeSinceStartup();
    std::vector<std::function<void()>> due;
    std::erase_if(queue, [&](Due& d) {
        if (d.frame > frame || d.at > now) return false;
        due.push_back(std::move(d.work));
        return true;
    });
    // Runs after the erase is done, since work that queues more work pushes into the same vector.
    for (auto& work : due) work();
}

}  // namespace sdk
