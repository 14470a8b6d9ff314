#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The mobile-analytics and crash-report service wrapper.
class FirebaseSDK {
  public:
    /// When the service first started on this installation (or in the restored cloud copy).
    class FirebaseLocalData : public Vastrel::Data::StorageOf<FirebaseLocalData> {
      public:
        /// UTC milliseconds; 0 until set.
        int64_t FirstOpenTime = 0;

        std::string GetName() const override { return "FirebaseLocalData"; }
        template <class V>
        void jsonFields(V& v) {
            v.field("FirstOpenTime", FirstOpenTime);
        }
    };

    static FirebaseSDK& Instance() {
        static FirebaseSDK instance;
        return instance;
    }

    /// False at once on the Amazon build, which has no such service; else the service's start.
    static engine::Task<bool> Init();
    /// The A/B groups "ABTest0Group" to "ABTest19Group" of the remote configuration.
    static std::vector<std::string> GetABTestGroups();

    FirebaseLocalData LocalData;
};

}  // namespace Quorrel
