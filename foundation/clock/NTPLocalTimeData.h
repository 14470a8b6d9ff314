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

    std::string GetName() const override { return "NTPLocalTimeData"; }
    void CheckLoaded() const override {
        if (LastOffset > MaxOffsetSeconds || LastOffset < -MaxOffsetSeconds)
            throw std::runtime_error("LastOffset is beyond 100 years");
    }
    template <class V>
    void jsonFields(V& v) {
        v.field("LastTimestamp", LastTimestamp);
        v.field("LastUptime", LastUptime);
        v.field("LastOffset", LastOffset);
    }
};

}  // namespace Vastrel
