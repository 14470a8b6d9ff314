#include "engine/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;

struct Module {
    std::function<void(Engine&)> attach, detach;
};
std::vector<Module>& modules() {
    static std::vector<Module> m;
    return m;
}
}  // namespace

void Engine::registerModule(std::function<void(Engine&)> attach, std::function<void(Engine&)> detach) {
    modules().push_back({std::move(attach), std::move(detach)});
}

Engine::Engine(Platform& platform, EngineOptions options) : plat(platform), res(options.resources) {
    if (g_engine) throw std::logic_error("only one engine::Engine may exist at a time");
    g_engine = this;
    setCurrentPlatform(&plat);
    Time::setMaximumDeltaTime(options.maxDeltaTime);
    Time::reset(plat.realtimeSeconds());
    Time::setTimeScale(1);
    MainThread::clear();
    sceneManager.sceneBuilder = [this](const std::string& name) { res.buildScene(name); };
    for (auto& m : modules())
        if (m.attach) m.attach(*this);
}

Engine::~Engine() {
    // Waiting coroutines go first (they may hold objects), then every object, kept ones too.
    destroyDetachedTasks();
    for (auto it = modules().rbegin(); it != modules().rend(); ++it)
        if (it->detach) it->detach(*this);
    sceneManager.destroyAll();
    destroyDetachedTasks();
    sched.clear();
    MainThread::clear();
    if (hasCurrentPlatform() && &currentPlatform() == &plat) setCurrentPlatform(nullptr);
    g_engine = nullptr;
}

Engine& Engine::current() {
    if (!g_engine) throw std::logic_error("no engine::Engine exists");
    return *g_engine;
}

bool Engine::exists() {
    return g_engine != nullptr;
}

void Engine::start(const std::string& sceneName) {
    sceneManager.loadSceneNow(sceneName);
}

int Engine::addHook(Phase phase, std::function<void()> hook) {
    const int id = nextHookId++;
    hooks[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::removeHook(int id) {
    for (auto& list : hooks) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Engine::runPhase(Phase phase) {
    // A hook may add or remove hooks: walk a copy.
    auto list = hooks[static_cast<int>(phase)];
    for (auto& h : list) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("engine frame hook failed: ") + e.what());
        }
    }
}

void Engine::tick(double dtReal) {
    // 1. Platform events: life-cycle signals now, input for step 4.
    Platform::Events events = plat.pollEvents();
    for (bool focused : events.focus) {
        if (onFocus) onFocus(focused);
        sceneManager.broadcastFocus(focused);
    }
    for (bool paused : events.pause) {
        if (onPause) onPause(paused);
        sceneManager.broadcastPause(paused);
    }
    if (events.quit && !quit) {
        quit = true;
        if (onQuit) onQuit();
        sceneManager.broadcastQuit();
    }
    input = std::move(events.input);

    // 2. Clocks.
    Time::advance(dtReal);

    // 3. Work handed over by other threads, HTTP polling, stand-in callbacks.
    MainThread::drain();
    runPhase(Phase::Services);

    // 4. Input through the event system.
    runPhase(Phase::Input);

    // 5. start() for new components, then update() in creation order.
    sceneManager.startAndUpdate();

    // 6. Waiting coroutines.
    sched.resumeDue();

    // 7. Tweens, then animators.
    runPhase(Phase::Animation);

    // 8. Layout, drawing, debug GUI.
    runPhase(Phase::Layout);
    runPhase(Phase::Render);
    runPhase(Phase::Gui);

    // 9. End-of-frame waits.
    sched.resumeEndOfFrame();

    // 10. Frees, then a pending scene load.
    sceneManager.flushDestroys();
    sceneManager.runPendingLoad();
    input.clear();
}

}  // namespace engine
