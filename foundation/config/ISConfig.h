#pragma once

#include <string>

namespace Vastrel::Ad {

/// The ad-mediation SDK's settings of one store build; the keys are settings of the build.
class ISConfig {
  public:
    std::string AppKey;
    std::string AdMobAppId;
    std::string AppLovinSdkKey;
    /// Set by the start sequence to the build's debug switch.
    bool IsDebug = false;
};

}  // namespace Vastrel::Ad
