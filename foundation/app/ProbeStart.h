#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The root component of the developer probes' scene. With a scene probe named it holds that
/// probe alone, on a canvas of its own, and no screen of the game; without one it is the
/// headless game the plain probes run in: records, tables and the logic registry, no screens,
/// analytics, ads or remote configuration.
class ProbeStart : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(ProbeStart)

    /// The scene `quorrel --probe` and `devtools probe` start with.
    static constexpr const char* SceneName = "Probe";

    /// "AdMngTest", "NativeUtilTest" or "Test2"; empty for the plain probes' game.
    static inline std::string SceneProbe;
    /// The plain probes' game initialises the logic registry (whose start asks the game server for
    /// the event windows); the server probes go without, so their calls are the only ones sent.
    static inline bool WithRegistry = true;
    static inline bool IsStarted = false;

    void awake() override;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    engine::Task<void> RunSteps();
};

}  // namespace Quorrel
