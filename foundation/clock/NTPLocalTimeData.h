#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/data/Storage.h"

namespace Vastrel {

/// The trusted clock's last reference point: device clock and uptime in whole seconds, and the
/// offset in force then. Never saved: all zeros.
class NTPLocalTimeData : public Data::StorageOf<NTPLocalTimeData> {
  public:
    int64_t LastTimestamp = 0;
    int64_t LastUptime = 0;
    int64_t LastOffset = 0;

    /// No device clock is ever set this far from true time; a larger offset would move the
    /// trusted clock out of the dates it can show.
    static constexpr int64_t MaxOffsetSeconds = 100LL * 36525 * 86400 / 100;
    /// No device clock reads before 1970 or from 2200 on (2200-01-01 00:00 UTC in Unix seconds).
    static constexpr int64_t MaxTimestampSeconds = 7'258'118'400;

    std::string GetName() const override { return "NTPLocalTimeData"; }
    // Each of the three moves the trusted clock by its own amount, so each is bounded alike.
    void CheckLoaded() const override {
        if (LastOffset > MaxOffsetSeconds || LastOffset < -MaxOffsetSeconds)
            throw std::runtime_error("LastOffset is beyond 100 years");
        if (LastTimestamp < 0 || LastTimestamp >= MaxTimestampSeconds)
            throw std::runtime_error("LastTimestamp is not a device clock's reading from 1970 to 2199");
        if (LastUptime < 0 || LastUptime > MaxOffsetSeconds)
            throw std::runtime_error("LastUptime is not an uptime from 0 to 100 years");
    }
    template <class V>
    void jsonFields(V& v) {
        v.field("LastTimestamp", LastTimestamp);
        v.field("LastUptime", LastUptime);
        v.field("LastOffset", LastOffset);
    }
};

}  // namespace Vastrel
