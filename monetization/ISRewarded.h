#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/ads/MediationSdk.h"

namespace Vastrel::Ad {

/// The mediation SDK's rewarded videos, which the SDK loads by itself: the running show and
/// whether it earned its reward. Made through `std::make_shared`; a show's wait holds it weakly.
class ISRewarded : public std::enable_shared_from_this<ISRewarded> {
  public:
    explicit ISRewarded(std::shared_ptr<sdk::MediationSdk> sdk) : sdk(std::move(sdk)) {}

    /// Subscribes to the nine rewarded-video callbacks.
    void Init();
    bool IsLoaded() const { return sdk->isRewardedVideoAvailable(); }
    /// True when the reward came before the close was seen.
    engine::Task<bool> Show();
    engine::Task<bool> InnerShow();
    const std::string& AdNetwork() const { return _adNetwork; }
    std::optional<double> Revenue() const { return _revenue; }

    bool isShowing = false;
    bool isEarned = false;

  private:
    static engine::Task<bool> InnerShowOf(std::weak_ptr<ISRewarded> self);

    std::shared_ptr<sdk::MediationSdk> sdk;
    std::vector<sdk::MediationSubscription> subscriptions;
    std::string _adNetwork;
    std::optional<double> _revenue = -1.0;
};

}  // namespace Vastrel::Ad
