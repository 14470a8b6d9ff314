#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ServiceHook.h"

namespace sdk {

/// Work a stand-in promised for a later frame, run in the service step of the frame it is due,
/// never inside the call that queued it.
class LaterFrames {
  public:
    LaterFrames();
    LaterFrames(const LaterFrames&) = delete;
    LaterFrames& operator=(const LaterFrames&) = delete;

    /// Runs `work` `frames` frames from now (at least one).
    void later(int frames, std::function<void()> work);
    /// Runs `work` in the first later frame at least `seconds` of real time from now.
    void afterSeconds(double seconds, std::function<void()> work);

  private:
    void runDue();

    struct Due {
        uint64_t frame;
        double at;
        std::function<void()> work;
    };
    std::vector<Due> queue;
    engine::ServiceHook hook;
};

}  // namespace sdk
