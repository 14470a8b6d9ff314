#pragma once

#include "foundation/config/ISConfig.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// The ad-mediation adapter: the ad manager's back-end over the ad network. It follows the
/// app's foreground and background as the network needs.
class ISSDK {
  public:
    explicit ISSDK(Vastrel::Ad::ISConfig config) : config(std::move(config)) {}

    /// Starts the back-end and listens, with High priority, to "EnterForeground" and
    /// "EnterBackground".
    void Init(bool isInitBanner, bool isInitInterstitial, bool isInitRewarded, const std::string& playerId);
    void OnEnterForeground(Vastrel::Track::TrackEvent& e);
    void OnEnterBackground(Vastrel::Track::TrackEvent& e);

    Vastrel::Ad::ISConfig config;
    bool isPaused = false;
};

}  // namespace Quorrel
