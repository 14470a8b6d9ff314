#pragma once

#include "foundation/core/CallSpy.h"

namespace Quorrel {

/// The platform's tracking-permission request; this build has none to ask.
class IOS14ATT {
  public:
    static void RequestTrackingAuthorization() {
        Vastrel::CallSpy::Record("IOS14ATT::RequestTrackingAuthorization");
    }
};

}  // namespace Quorrel
