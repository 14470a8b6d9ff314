#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/core/Task.h"

namespace sdk {

/// The ad-mediation network as the game calls it: started once per player, then asked for
/// full-screen ads by placement. Every show answers on a later frame, never inside the call.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void init(std::string playerId) = 0;
    /// True when the interstitial was shown.
    virtual engine::Task<bool> showInterstitial(std::string placement) = 0;
    /// True when the video's reward was earned.
    virtual engine::Task<bool> showRewarded(std::string placement) = 0;
    /// A video is ready now.
    virtual bool isRewardedAvailable() const = 0;
    // Whether a show now opens a full-screen ad over the game.
    virtual bool interstitialFills() const = 0;
    virtual bool rewardedFills() const = 0;

    static AdNetwork& current();
    /// Replaces the network; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<AdNetwork> network);
};

/// The local simulation: no ad fills unless a test scripts it, and what the game asked for is
/// kept in order.
class AdNetworkSimulation : public AdNetwork {
  public:
    struct Controls {
        bool interstitialShown = false;
        bool rewardedEarned = false;
        bool rewardedAvailable = false;
    };
    /// Makes a fresh simulation the current network and hands it to the caller (tests).
    static std::shared_ptr<AdNetworkSimulation> install();

    void init(std::string playerId) override;
    engine::Task<bool> showInterstitial(std::string placement) override;
    engine::Task<bool> showRewarded(std::string placement) override;
    bool isRewardedAvailable() const override { return control.rewardedAvailable; }
    bool interstitialFills() const override { return control.interstitialShown; }
    bool rewardedFills() const override { return control.rewardedEarned; }

    Controls control;
    /// The player id of each start.
    engine::RecentLog<std::string> inits;
    /// The placement of each request, shown or not.
    engine::RecentLog<std::string> interstitials, rewarded;
};

}  // namespace sdk
