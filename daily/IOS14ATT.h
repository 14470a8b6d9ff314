/*
 * Thin static forwarders to the tracking prompt: each call fetches sdk::TrackingPrompt::current()
 * anew and keeps nothing here, so a status read after the player has answered comes from the
 * prompt itself, not from a copy.
 */
#pragma once

#include "sdk/tracking/TrackingPrompt.h"

namespace Quorrel {

/// The system's tracking-permission request as the game asks it.
class IOS14ATT {
  public:
    static void RequestTrackingAuthorization() { sdk::TrackingPrompt::current().requestAuthorization(); }
    static bool GetNeedIOS14ATT() { return sdk::TrackingPrompt::current().isNeeded(); }
    static void RequestTrackingAuthorizationByNotification() {
        sdk::TrackingPrompt::current().requestAuthorizationByNotification();
    }
    static bool isTrackingEnabled() { return sdk::TrackingPrompt::current().isTrackingEnabled(); }
    /// 3 when granted.
    static int AuthorizationStatus() { return sdk::TrackingPrompt::current().authorizationStatus(); }
};

}  // namespace Quorrel
