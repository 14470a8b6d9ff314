#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
}
namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

/// The in-level free-coins button: decided at each level start, and only ever hidden in
/// between (cap reached, 300 coins, no video ready). A tap goes through the offer screen until
/// the player switched it off there.
class RewardedVideoWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RewardedVideoWidget)

    engine::Button* RVBtn = nullptr;
    std::shared_ptr<Vastrel::TavoTimer> timer;
    /// Written by the in-game screen while its start sequence runs.
    bool isCanClick = true;

    void awake() override;
    void start() override;
    void onEnable() override;

    /// At level start.
    void begin();
    /// `EnterGame`: shown exactly when it may show; otherwise only hidden when it may not.
    void UpdateInfo(bool EnterGame);
    void OnRewardedVideo();

  private:
    static engine::Task<void> Watch();
};

}  // namespace Quorrel
