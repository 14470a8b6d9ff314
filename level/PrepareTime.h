#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

class RemainingTime;

/// The countdown before a timed level: 3, 2, 1, "Start!!", then it hides and lets the level's
/// clock run. The player may skip it; tiles can be tapped while it counts.
class PrepareTime : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(PrepareTime)

    engine::Text* Time = nullptr;
    engine::Button* SkipBtn = nullptr;
    /// The clock it starts when it hides: the screen's RemainingTime, when there is one.
    RemainingTime* remainingTime = nullptr;
    int nFullTime = 3;
    int nLeftTime = 3;
    bool bCount = false;

    void awake() override;

    /// Shows itself and counts down (not awaited).
    void begin();
    void SkipTime();
    void HideSelf();

  private:
    static engine::Task<void> Count(engine::Ref<PrepareTime> self, int myRun);
    /// Moves at every begin, so an earlier countdown still waiting ends quietly.
    int countRun = 0;
};

}  // namespace Quorrel
