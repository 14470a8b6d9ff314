#pragma once

#include <functional>

#include "engine/core/Task.h"

namespace Vastrel {

/// The game's awaitable waits, resumed on the main thread.
class AsyncHelp {
  public:
    /// Completes after `seconds` of scaled game time (stands still at time scale 0).
    static engine::Task<void> Delay(float seconds);
    /// Completes at the first once-a-frame test, from the next frame on, at which `predicate` holds.
    static engine::Task<void> WaitUntil(std::function<bool()> predicate);
};

}  // namespace Vastrel
