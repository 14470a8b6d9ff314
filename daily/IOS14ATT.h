#pragma once

#include "sdk/tracking/TrackingPrompt.h"

namespace Quorrel {

/// The platform's tracking-permission request.
class IOS14ATT {
  public:
    static void RequestTrackingAuthorization() { sdk::TrackingPrompt::current().requestAuthorization(); }
};

}  // namespace Quorrel
