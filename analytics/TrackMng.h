#pragma once

#include "analytics/TAEventTracker.h"

namespace Quorrel {

/// The tracker manager: owns the trackers that forward analytics events to the outside analytics
/// services, for the life of the process.
class TrackMng {
  public:
    static TrackMng& Instance();
    /// Starts the country-code lookup unawaited, then the trackers in their fixed order. A
    /// restart in place empties the bus and calls this again on the same trackers.
    void Init();

    TAEventTracker taEventTracker;

  private:
    TrackMng() = default;
};

}  // namespace Quorrel
