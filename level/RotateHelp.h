#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Quorrel {

/// The small help pop-up "RotateHelp" with its animated picture; its "rotate" state loops by
/// itself, so no code starts the two routines below.
class RotateHelp : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RotateHelp)

    engine::Animator* HelpAnim = nullptr;
    engine::Button* BtOk = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnClose();

    /// Waits out the screen's "Open" state, then plays "rotate" once.
    engine::Task<void> PlayAni();
    /// Plays "rotate" again each time it ends, while the screen lives.
    engine::Task<void> RotateAnim();

  private:
    static engine::Task<void> PlayAniFlow(engine::Ref<RotateHelp> self);
    static engine::Task<void> RotateFlow(engine::Ref<RotateHelp> self);
};

}  // namespace Quorrel
