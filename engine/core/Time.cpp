/*
 * Advances the static clocks one clamped step at a time; reset() restarts them, keeping only the
 * step limit.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/platform/Platform.h"

namespace engine {

double Time::realtimeSinceStartup() {
    if (!hasCurrentPlatform()) return s.unscaledTime;
    return currentPlatform().realtimeSeconds() - s.realtimeOrigin;
}

void Time::reset(double realtimeOrigin) {
    const double maxDt = s.maxDeltaTime;
    s = State{};
    s.maxDeltaTime = maxDt;
    s.realtimeOrigin = realtimeOrigin;
}

void Time::advance(double dtReal) {
    // At the default limit of 1/3, a step of 2 counts as 1/3 and a negative one as 0.
    s.unscaledDeltaTime = std::clamp(dtReal, 0.0, s.maxDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    ++s.frameCount;
}

}  // namespace engine
