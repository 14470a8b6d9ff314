#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Vastrel {

class TavoTimer;

/// Ticks every live TavoTimer once a frame, on the scene object "TimerManager". Timers
/// registered during a step are ticked from the next step on; each is held at most once.
class TavoTimerManager : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(TavoTimerManager)

    void RegisterTimer(std::shared_ptr<TavoTimer> timer);
    /// Whether the timer is in the live list or waiting to join it.
    bool Holds(const TavoTimer* timer) const;
    void update() override;

    std::vector<std::shared_ptr<TavoTimer>> _timers;
    std::vector<std::shared_ptr<TavoTimer>> _timersToAdd;
};

}  // namespace Vastrel
