#pragma once

#include <string>
#include <vector>

namespace Vastrel::Ad {

/// The banner ad SDK's settings of one store build; unit ids in priority order, highest first.
class AdMobConfig {
  public:
    std::vector<std::string> TestDevices;
    std::string AppId;
    std::vector<std::string> BannerUnitIds;
    std::vector<std::string> InterstitialUnitIds;
    std::vector<std::string> RewardedUnitIds;
};

}  // namespace Vastrel::Ad
