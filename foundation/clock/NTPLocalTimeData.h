#pragma once

#include <cstdint>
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

    std::string GetName() const override { return "NTPLocalTimeData"; }
    template <class V>
    void jsonFields(V& v) {
        v.field("LastTimestamp", LastTimestamp);
        v.field("LastUptime", LastUptime);
        v.field("LastOffset", LastOffset);
    }
};

}  // namespace Vastrel
