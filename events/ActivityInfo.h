#pragma once

#include <cstdint>

namespace Quorrel {

/// One time window of a live event as the game server numbers it; instants are milliseconds
/// since 1970-01-01 UTC.
class ActivityInfo {
  public:
    int times = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("times", times);
        v.field("beginTime", beginTime);
        v.field("endTime", endTime);
    }
};

}  // namespace Quorrel
