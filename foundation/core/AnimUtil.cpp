/*
 * Measures how long an animator's current state lasts, for code that awaits its end.
 */
#include "foundation/core/AnimUtil.h"

#include <cmath>

#include "engine/core/Wait.h"

namespace Vastrel {

engine::Task<float> AnimUtil::GetStateLength(engine::Ref<engine::Animator> animator, std::string stateName) {
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();
    const double length = animator->stateLengthIfCurrent(stateName);
    // The finite check also catches NaN, so callers can use the result as a waiting time.
    co_return std::isfinite(length) && length > 0 ? static_cast<float>(length) : 0.0f;
}

}  // namespace Vastrel
