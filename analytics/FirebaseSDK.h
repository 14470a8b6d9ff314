#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"

#include "analytics/FirebaseLocalData.h"

namespace Quorrel {

/// The mobile-analytics and crash-report service wrapper.
class FirebaseSDK {
  public:
    static FirebaseSDK& Instance() {
        static FirebaseSDK instance;
        return instance;
    }

    /// Loads the saved record, then: false at once on the Amazon build, which has no such
    /// service; else the service's start, the first successful one stamping `FirstOpenTime`.
    static engine::Task<bool> Init();
    /// The non-empty A/B groups "ABTest0Group" to "ABTest19Group" of the remote configuration,
    /// in key order.
    static std::vector<std::string> GetABTestGroups();

    FirebaseLocalData& LocalData = FirebaseLocalData::Instance();
};

}  // namespace Quorrel
