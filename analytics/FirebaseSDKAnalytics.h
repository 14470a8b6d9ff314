#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/analytics/MobileAnalytics.h"

namespace Quorrel {

/// The mobile-analytics facade: each call waits for the service's start and is dropped unless
/// the service runs.
class FirebaseSDKAnalytics {
  public:
    using Parameter = sdk::IMobileAnalytics::Parameter;

    /// Switches collection on; only the start calls it, once the service runs.
    void Init();
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    void SetUserProperty(const std::string& name, bool property);
    void SetUserProperty(const std::string& name, int property);
    void SetUserProperty(const std::string& name, int64_t property);
    void SetUserProperty(const std::string& name, float property);
    void SetUserProperty(const std::string& name, const std::string& property);
};

}  // namespace Quorrel
