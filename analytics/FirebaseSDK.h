#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"

#include "analytics/FirebaseLocalData.h"

namespace Quorrel {

/// The mobile-analytics and crash-report service wrapper. The SDK is not built yet: its start
/// answers as the SDK would, and tests can make it fail.
class FirebaseSDK {
  public:
    static FirebaseSDK& Instance() {
        static FirebaseSDK instance;
        return instance;
    }

    /// What tests script: the SDK's start throws.
    struct Controls {
        bool initThrows = false;
    };
    static Controls Control;

    /// False at once on the Amazon build; else true on the next frame.
    static engine::Task<bool> Init();
    /// The A/B groups "ABTest0Group" to "ABTest19Group" of the remote configuration.
    static std::vector<std::string> GetABTestGroups();

    FirebaseLocalData& LocalData = FirebaseLocalData::Instance();
};

inline FirebaseSDK::Controls FirebaseSDK::Control{};

}  // namespace Quorrel
