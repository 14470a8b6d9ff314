#pragma once

#include "engine/core/Task.h"

namespace Quorrel {

/// The level-clear rewards of the daily flow; works on demand and keeps no state.
class ClearLogic {
  public:
    /// The coins a daily clear's video earned, 0 when it was not watched to its reward. The ad
    /// rules pay them; this only reports the amount for the caller's coin flight.
    engine::Task<int> WatchDCRV();
};

}  // namespace Quorrel
