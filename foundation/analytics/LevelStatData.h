#pragma once

#include <map>
#include <string>

#include "foundation/analytics/LevelStatInfo.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// Per-level statistics keyed by the signed level number (+id regular, -id daily); stays on
/// the device.
class LevelStatData : public Vastrel::Data::StorageOf<LevelStatData> {
  public:
    int Version = 1;
    std::map<int, LevelStatInfo> Level2StatInfo;

    std::string GetName() const override { return "LevelStatData"; }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("Level2StatInfo", Level2StatInfo);
    }
};

}  // namespace Quorrel
