#pragma once

#include <string>

namespace Quorrel {

/// Rewarded videos watched on one calendar day ("yyyyMMdd").
class RVDateCount {
  public:
    std::string Date;
    int Count = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("Date", Date);
        v.field("Count", Count);
    }
};

}  // namespace Quorrel
