#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/ads/MediationSdk.h"

namespace Vastrel::Ad {

/// The mediation SDK's interstitials: a small state fed by the SDK's callbacks, loads of its
/// own after a delay, and one show at a time. Made through `std::make_shared`; its waits hold
/// it weakly, so a replaced back-end ends them.
class ISInterstitial : public std::enable_shared_from_this<ISInterstitial> {
  public:
    enum class Status { None = 0, Loading = 1, Loaded = 2, Showing = 3 };

    explicit ISInterstitial(std::shared_ptr<sdk::MediationSdk> sdk) : sdk(std::move(sdk)) {}

    /// Subscribes to the seven interstitial callbacks, then loads on a later frame.
    void Init();
    /// After `delaySec` (0: the next frame), asks the SDK for an interstitial if nothing is
    /// loading, loaded or showing then. Nobody waits for it.
    void Load(float delaySec);
    /// Shows the loaded interstitial; loads the next one second later whatever happened.
    engine::Task<bool> Show();
    /// True only when the SDK reported the ad open before the show ended.
    engine::Task<bool> InnerShow();
    bool IsLoaded() const { return status == Status::Loaded; }
    bool CanLoad() const { return status == Status::None; }
    const std::string& AdNetwork() const { return _adNetwork; }
    std::optional<double> Revenue() const { return _revenue; }

    Status status = Status::None;

  private:
    static engine::Task<void> LoadAfter(std::weak_ptr<ISInterstitial> self, float delaySec);
    static engine::Task<bool> ShowThenLoad(std::weak_ptr<ISInterstitial> self);
    static engine::Task<bool> InnerShowOf(std::weak_ptr<ISInterstitial> self);

    std::shared_ptr<sdk::MediationSdk> sdk;
    std::vector<sdk::MediationSubscription> subscriptions;
    std::string _adNetwork;
    std::optional<double> _revenue = 0.0;
    // Whether the running show got as far as the screen ("opened" or "show succeeded").
    bool showReached = false;
};

}  // namespace Vastrel::Ad
