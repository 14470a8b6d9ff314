#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

namespace Vastrel {

/// One SNTP query to the time server named by the settings "ntp.host" and "ntp.port" (123 by
/// default), made on a worker thread of its own so the main thread never blocks on the network.
class NetworkTime {
  public:
    /// How long the worker waits for the reply, and the awaiter for the worker.
    static constexpr double TimeoutSeconds = 5.0;

    /// Unix seconds of the server's transmit time, or 0 on any failure. The worker is polled
    /// once a frame; the task gives 0 once 5 s of engine real time have passed without an
    /// answer, however long the worker still takes. Main thread only.
    static engine::Task<long long> GetTimestamp();

    /// The server's transmit time in a reply, as Unix seconds; 0 for a reply shorter than
    /// 48 bytes or one whose time lies before 1970. Logs "From Server: " with the instant in
    /// device-local time and the milliseconds since 1900 for every full-length reply.
    static long long ReadTransmitTime(std::string_view reply);

    /// Workers still running, including those whose awaiter has given up.
    static int RunningWorkers();
    /// Blocks until no worker runs or `seconds` of real time pass; true when none is left.
    /// A worker whose awaiter is gone ends within a fraction of a second.
    static bool WaitForWorkers(double seconds);
};

}  // namespace Vastrel
