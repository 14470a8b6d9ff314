/*
 * Wraps engine waits as awaitable tasks for delays, conditions, animations and network time.
 */
#include "foundation/core/AsyncHelp.h"

#include "engine/core/Wait.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/core/AnimUtil.h"
#include "foundation/core/WaitUtilPredicate.h"

namespace Vastrel {

engine::Task<void> AsyncHelp::Delay(float seconds) {
    co_await engine::delay(seconds);
}

engine::Task<void> AsyncHelp::WaitUntil(std::function<bool()> predicate) {
    // Held in the coroutine's frame, so the predicate lives until the wait on it has ended.
    WaitUtilPredicate wait(std::move(predicate));
    auto w = wait.wait();
    co_await w;
}

engine::Task<void> AsyncHelp::PlayAnim(engine::Ref<engine::Animator> animator, std::string stateName,
                                       bool reset) {
    // Must come before the measurement, which gives 0 unless the named state is the current one.
    animator->play(stateName, 0, reset ? 0.0 : engine::Animator::kKeepTime);
    const float length = co_await AnimUtil::GetStateLength(animator, stateName);
    const double speed = animator->speed();
    // A 2 s state at speed 2 waits 1 s; a speed of zero or below adds no wait, which also avoids
    // dividing by zero.
    const float wait = speed > 0 ? static_cast<float>(length / speed) : 0.0f;
    if (wait > 0) co_await Delay(wait);
}

engine::Task<long long> AsyncHelp::GetTimestamp() {
    auto query = NetworkTime::GetTimestamp();
    co_return co_await query;
}

}  // namespace Vastrel
