#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// Plays a creative's frames on the `Image` beside it, on unscaled time so a paused game still
/// shows a moving promotion.
class CreativePlayer : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(CreativePlayer)

    std::vector<std::string> frames;
    float framesPerSecond = 8;

    void update() override;

  private:
    double elapsed = 0;
    size_t shown = 0;
};

}  // namespace Quorrel
