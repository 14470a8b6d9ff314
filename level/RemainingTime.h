#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorrel {

/// The clock of a timed daily level: counts down while the in-game screen is alone on the
/// stack, turns red in its last seconds and opens the out-of-time dialog when it runs out.
class RemainingTime : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RemainingTime)

    engine::Image* RedFill = nullptr;
    engine::Image* BlueFill = nullptr;
    engine::Text* TextTime = nullptr;
    bool bCount = false;
    float AllTime = 0;
    float LeftTime = 0;

    void awake() override;
    void update() override;

    /// Takes the level's time budget from the level controller, stopped.
    void begin();
    void StartToCount() { bCount = true; }
    /// Stops and hands the time left back to the level controller.
    void StopCount();
    /// "mm:ss" of the seconds left, rounded up to the next whole second.
    static std::string FormatTime(float leftTime);

  private:
    void redraw();
};

}  // namespace Quorrel
