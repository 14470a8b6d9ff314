#pragma once

#include <cstdint>

namespace Quorrel {

/// Durations the reminders are measured in.
struct NotificationConstants {
    /// Ticks of 100 ns in one second.
    static constexpr int64_t TicksToSeconds = 10000000;
    static constexpr int OneDaySecs = 86400;
    static constexpr int ThreeDaySecs = 259200;
    static constexpr int HintDiscountDuration = 3600;
};

}  // namespace Quorrel
