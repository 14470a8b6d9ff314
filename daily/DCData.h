#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The daily challenge's saved state, keyed by day ("yyyyMMdd") and month ("yyyyMM").
class DCData : public Vastrel::Data::StorageOf<DCData> {
  public:
    std::map<std::string, int> Date2Level;
    std::map<std::string, bool> Date2Buy;
    std::map<std::string, int> Date2Day;
    bool IsNewFeatureShowed = false;
    std::string LastPlayYMD;
    std::map<std::string, std::vector<int>> Month2Rewards;

    std::string GetName() const override { return "DCData"; }

    /// Levels cleared on the day, 0 when none.
    int GetLevel(const std::string& ymdDate) const {
        auto it = Date2Level.find(ymdDate);
        return it == Date2Level.end() ? 0 : it->second;
    }
    /// The caller saves.
    void SetLevel(const std::string& ymdDate, int level) { Date2Level[ymdDate] = level; }

    template <class V>
    void jsonFields(V& v) {
        v.field("Date2Level", Date2Level);
        v.field("Date2Buy", Date2Buy);
        v.field("Date2Day", Date2Day);
        v.field("IsNewFeatureShowed", IsNewFeatureShowed);
        v.field("LastPlayYMD", LastPlayYMD);
        v.field("Month2Rewards", Month2Rewards);
    }
};

}  // namespace Quorrel
