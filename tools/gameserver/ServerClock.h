#pragma once

#include <atomic>
#include <cstdint>

namespace Quorrel::GameServer {

/// The server's clock: the system's UTC time moved by an offset that a person (--clock-offset)
/// or a test sets. Safe from any thread.
class ServerClock {
  public:
    explicit ServerClock(double offsetSeconds = 0) { setOffset(offsetSeconds); }

    /// Milliseconds since 1970 UTC.
    std::int64_t nowMs() const;
    void setOffset(double seconds);
    /// Moves the clock on (or back, for a negative amount).
    void advance(double seconds);
    double offsetSeconds() const { return static_cast<double>(offset.load()) / 1000.0; }

  private:
    std::atomic<std::int64_t> offset{0};  // milliseconds
};

}  // namespace Quorrel::GameServer
