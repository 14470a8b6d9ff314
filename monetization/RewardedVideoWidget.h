#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The in-level free-coins button: shown at each level start when the ad rules let the player
/// watch a video today; a tap asks for a rewarded video whose coins the ad rules pay.
class RewardedVideoWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RewardedVideoWidget)

    engine::Button* RVBtn = nullptr;
    /// Off while the in-game screen's start sequence runs.
    bool isCanClick = true;

    void awake() override;
    void onEnable() override;

    /// At level start: shown exactly when a video may be watched.
    void begin();
    void OnRewardedVideo();

  private:
    static engine::Task<void> Watch();
};

}  // namespace Quorrel
