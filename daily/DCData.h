#pragma once

#include <algorithm>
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
    /// The missed day was paid for; only the key counts.
    bool isBuy(const std::string& ymdDate) const { return Date2Buy.count(ymdDate) > 0; }
    /// The caller saves.
    void setBuy(const std::string& ymdDate) { Date2Buy[ymdDate] = true; }
    bool IsClaimBox(const std::string& ym, int idx) const {
        auto it = Month2Rewards.find(ym);
        return it != Month2Rewards.end() &&
               std::find(it->second.begin(), it->second.end(), idx) != it->second.end();
    }
    /// Appends in the order of claiming; the caller saves.
    void AddClaimBox(const std::string& ym, int idx) { Month2Rewards[ym].push_back(idx); }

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
