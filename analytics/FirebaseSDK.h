#pragma once

#include <cstdint>
#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The mobile-analytics and crash-report service wrapper; for now it holds its saved record.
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

    FirebaseLocalData LocalData;
};

}  // namespace Quorrel
