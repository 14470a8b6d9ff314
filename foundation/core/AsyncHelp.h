#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace Vastrel {

/// The game's awaitable waits, resumed on the main thread.
class AsyncHelp {
  public:
    /// Completes after `seconds` of scaled game time (stands still at time scale 0).
    static engine::Task<void> Delay(float seconds);
    /// Completes at the first once-a-frame test, from the next frame on, at which `predicate` holds.
    static engine::Task<void> WaitUntil(std::function<bool()> predicate);
    /// Plays `stateName` on layer 0 (from its start when `reset`), measures it as
    /// AnimUtil::GetStateLength does and waits its length divided by the animator's speed
    /// (no wait at speed 0, or for a state that did not become current).
    static engine::Task<void> PlayAnim(engine::Ref<engine::Animator> animator, std::string stateName,
                                       bool reset = false);
    /// Unix seconds from the time server, or 0 on failure (after at most 5 s).
    static engine::Task<long long> GetTimestamp();
};

}  // namespace Vastrel
