#pragma once

#include <cstdint>

namespace Quorrel {

/// The game server's answer to joining a room race: the race's window and whether the player
/// was placed in a room.
class JoinInfo {
  public:
    int times = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    bool joined = false;

    template <class V>
    void jsonFields(V& v) {
        v.field("times", times);
        v.field("beginTime", beginTime);
        v.field("endTime", endTime);
        v.field("joined", joined);
    }
};

}  // namespace Quorrel
