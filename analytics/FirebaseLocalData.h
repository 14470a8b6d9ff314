#pragma once

#include <cstdint>
#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// When the analytics service first started on this installation (or in the restored cloud
/// copy). The saved-record bundle carries it, so the one record is reachable without the service.
class FirebaseLocalData : public Vastrel::Data::StorageOf<FirebaseLocalData> {
  public:
    /// UTC milliseconds; 0 until set.
    int64_t FirstOpenTime = 0;

    /// The record the analytics service holds.
    static FirebaseLocalData& Instance() {
        static FirebaseLocalData instance;
        return instance;
    }

    std::string GetName() const override { return "FirebaseLocalData"; }
    template <class V>
    void jsonFields(V& v) {
        v.field("FirstOpenTime", FirstOpenTime);
    }
};

}  // namespace Quorrel
