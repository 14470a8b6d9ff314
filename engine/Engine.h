#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/platform/Platform.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    double maxDeltaTime = 1.0 / 3.0;
};

/// The frame loop and the owner of the scene, the scheduler and the resources. One engine
/// exists at a time; the game reaches it through the static accessors of its parts.
class Engine {
  public:
    /// The parts of the frame that later layers plug into, run in this order within `tick`.
    enum class Phase { Services, Input, Animation, Layout, Render, Gui, Count };

    Engine(Platform& platform, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// Engine parts outside the core (event system, tweens, HTTP polling) register here at
    /// static initialisation; `attach` runs for every engine made after, `detach` as it ends.
    static void registerModule(std::function<void(Engine&)> attach, std::function<void(Engine&)> detach = {});

    /// Loads the first scene now.
    void start(const std::string& sceneName);
    /// One frame of `dtReal` seconds of real time, in the fixed order:
    ///  1 platform events (focus, pause, quit at once; input queued), 2 clocks, 3 main-thread
    ///  queue and services, 4 input, 5 start and update, 6 scheduler, 7 tweens and animators,
    ///  8 layout, render and GUI hooks, 9 end-of-frame waits, 10 frees and a pending scene load.
    void tick(double dtReal);

    /// Adds work to one phase of every frame; returns an id for removeHook.
    int addHook(Phase phase, std::function<void()> hook);
    void removeHook(int id);

    /// Input events queued this frame, for the input phase.
    const std::vector<InputEvent>& frameInput() const { return input; }
    /// Called for each focus, pause or quit event as it is dispatched (besides the components).
    std::function<void(bool)> onFocus, onPause;
    std::function<void()> onQuit;
    bool quitRequested() const { return quit; }

    Platform& platform() { return plat; }
    Scheduler& scheduler() { return sched; }
    SceneManager& scenes() { return sceneManager; }
    Resources& resources() { return res; }

  private:
    void runPhase(Phase phase);

    Platform& plat;
    Scheduler sched;
    Resources res;
    SceneManager sceneManager;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks[static_cast<int>(Phase::Count)];
    int nextHookId = 1;
    std::vector<InputEvent> input;
    bool quit = false;
};

}  // namespace engine
