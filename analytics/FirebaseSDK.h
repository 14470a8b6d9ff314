#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"

#include "analytics/FirebaseLocalData.h"
#include "analytics/FirebaseSDKAnalytics.h"
#include "analytics/FirebaseSDKCrashlytics.h"

namespace Quorrel {

/// The mobile-analytics and crash-report service wrapper: one start per run of the start
/// sequence; every facade call waits for its outcome and does nothing unless the service runs.
class FirebaseSDK {
  public:
    enum class InitStatus : int32_t { None = 0, Fail = 1, Succ = 2 };

    static FirebaseSDK& Instance() {
        static FirebaseSDK instance;
        return instance;
    }

    /// Loads the saved record, then: false at once on the Amazon build, which has no such
    /// service; else the dependency check, and after a successful one the facades' start and the
    /// first-open user properties.
    static engine::Task<bool> Init();
    /// Completes on the first frame the check is not running: true when the service runs.
    static engine::Task<bool> IsInitSucc();
    /// The non-empty A/B groups "ABTest0Group" to "ABTest19Group" of the remote configuration,
    /// in key order.
    static std::vector<std::string> GetABTestGroups();

    InitStatus status = InitStatus::Fail;
    FirebaseSDKAnalytics Analytics;
    FirebaseSDKCrashlytics Crashlytics;
    FirebaseLocalData& LocalData = FirebaseLocalData::Instance();

  private:
    static engine::Task<bool> CheckAndFixDependencies();
    void SetUserProperties();
};

}  // namespace Quorrel
