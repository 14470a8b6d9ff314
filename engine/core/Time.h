#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
    double timeScale = 1, maxDeltaTime = 1.0 / 3.0, realtimeOrigin = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
};
}  // namespace detail

/// The engine's clocks as the game reads them, advanced once per frame by the engine.
/// `time` is scaled game time (frozen at time scale 0); `unscaledTime` sums the clamped real
/// frame times; `realtimeSinceStartup` reads the platform's monotonic clock and also moves
/// while no frame runs.
class Time {
  public:
    static double time() { return s.time; }
    static double deltaTime() { return s.deltaTime; }
    static double unscaledTime() { return s.unscaledTime; }
    static double unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static double realtimeSinceStartup();
    static uint64_t frameCount() { return s.frameCount; }
    static double timeScale() { return s.timeScale; }
    static void setTimeScale(double scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static double maximumDeltaTime() { return s.maxDeltaTime; }
    static void setMaximumDeltaTime(double maxDt) { s.maxDeltaTime = maxDt; }
    static int targetFrameRate() { return s.targetFrameRate; }
    static void setTargetFrameRate(int fps) { s.targetFrameRate = fps; }

    /// Engine only: starts the clocks afresh.
    static void reset(double realtimeOrigin);
    /// Engine only: one frame of real time `dtReal`.
    static void advance(double dtReal);

  private:
    using State = detail::TimeState;
    static inline State s{};
};

}  // namespace engine
