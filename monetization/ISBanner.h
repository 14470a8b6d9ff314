#pragma once

#include <memory>
#include <vector>

#include "sdk/ads/MediationSdk.h"

namespace Vastrel::Ad {

/// The mediation SDK's bottom banner, for the mediation-only back-end: every show loads a new
/// one, a hide destroys it, and the callbacks are only logged.
class ISBanner {
  public:
    explicit ISBanner(std::shared_ptr<sdk::MediationSdk> sdk) : sdk(std::move(sdk)) {}

    void Init();
    void Show();
    void Hide();

  private:
    std::shared_ptr<sdk::MediationSdk> sdk;
    std::vector<sdk::MediationSubscription> subscriptions;
};

}  // namespace Vastrel::Ad
