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

    /// No true time server answers with a time before this build was made (2026-12-01 00:00:00
    /// UTC, in Unix seconds).
    static constexpr long long EarliestServerTime = 1'796'083'200;

    /// Which check a reply fails, or nullptr when it can be trusted: 48 bytes at least, leap
    /// indicator not 3 (not synchronised), version 3 or 4, mode server, stratum 1 to 15, the
    /// originate time stamp equal to `requestTransmit` (the 64-bit transmit time stamp of the
    /// request) and a transmit time not before EarliestServerTime.
    static const char* RefusalOf(std::string_view reply, uint64_t requestTransmit);

    /// The server's transmit time in a reply, as Unix seconds, or 0 when RefusalOf refuses
    /// it. Logs "From Server: " with the instant in device-local time and the milliseconds
    /// since 1900 for every full-length reply. A failed query is one logged error,
    /// "FetchNetworkTime From Server Error: " and what failed (RefusalOf's words for a reply).
    static long long ReadTransmitTime(std::string_view reply, uint64_t requestTransmit);

    /// Workers still running, including those whose awaiter has given up.
    static int RunningWorkers();
    /// Blocks until no worker runs or `seconds` of real time pass; true when none is left.
    /// A worker whose awaiter is gone ends within a fraction of a second.
    static bool WaitForWorkers(double seconds);
};

}  // namespace Vastrel
