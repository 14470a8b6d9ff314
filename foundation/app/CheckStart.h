#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The root component of the level-check scene: a short start (records, tables, logic, audio;
/// no analytics, ads, remote configuration or cross-promotion), then the level-check window.
/// Focus, pause and quit are logged and schedule reminders as in the game.
class CheckStart : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(CheckStart)

    /// The scene `quorrel --level-check` starts with.
    static constexpr const char* SceneName = "LevelCheck";

    static inline engine::Ref<CheckStart> instance;
    static inline Vastrel::DateTime CheckStartTime;
    static inline bool IsStarted = false;
    static inline bool isFirstOpen = false;

    void awake() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    engine::Task<void> RunSteps();
};

}  // namespace Quorrel
