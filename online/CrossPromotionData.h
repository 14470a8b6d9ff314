#pragma once

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// How many level-clear bars showed each promoted game over the app's life. Saved on the
/// device only; the counts only grow.
class CrossPromotionData : public Vastrel::Data::StorageOf<CrossPromotionData> {
  public:
    int Version = 1;
    std::map<std::string, int> clearUICurrentAppDisplayNumDic;

    std::string GetName() const override { return "CrossPromotionData"; }

    int getClearUIAppDisplayNum(const std::string& toApp) const {
        const auto it = clearUICurrentAppDisplayNumDic.find(toApp);
        return it == clearUICurrentAppDisplayNumDic.end() ? 0 : it->second;
    }
    /// Adds `count` and saves the record at once.
    void addClearUIAppDisplayNum(const std::string& toApp, int count) {
        const int total = (clearUICurrentAppDisplayNumDic[toApp] += count);
        engine::Log::info("<color=green>CrossPromotionData-->addClearUIAppDisplayNum</color> " + toApp + " " +
                          std::to_string(total));
        Save();
    }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("clearUICurrentAppDisplayNumDic", clearUICurrentAppDisplayNumDic);
    }
};

}  // namespace Quorrel
