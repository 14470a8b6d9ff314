#pragma once

#include "events/GActivityStatus.h"
#include "events/GActivityType.h"

namespace Quorrel {

/// One live event's status object: its kind and its state. The countdown and the server
/// windows that move the state come with the event coordinator.
class GActivity {
  public:
    GActivity() = default;
    GActivity(GActivityType type, GActivityStatus status) : type(type), status(status) {}

    bool isRunning() const { return status == GActivityStatus::Ready || status == GActivityStatus::Go; }

    GActivityType type = GActivityType::Default;
    GActivityStatus status = GActivityStatus::None;
};

}  // namespace Quorrel
