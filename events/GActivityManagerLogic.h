#pragma once

#include "engine/core/Task.h"
#include "events/GActivityType.h"

namespace Quorrel {

/// The event coordinator: the live events' time windows from the game server. No window
/// arrives on this build, so the events keep their states.
class GActivityManagerLogic {
  public:
    /// Clears the request flags and starts, without awaiting, the fetching of the windows.
    void Init();
    /// Asks for the windows not yet received; completes on the next frame.
    engine::Task<void> InitActivityInfo();
    /// The event of that kind is in its Ready or Go state.
    bool IsActivityRunning(GActivityType type) const;

    bool isGoldenInfoReceived = false;
    bool isRaceInfoReceived = false;
};

}  // namespace Quorrel
