#include "engine/core/ServiceHook.h"

#include "engine/Engine.h"

namespace engine {

ServiceHook::ServiceHook(std::function<void()> fn)
    : work(std::make_shared<std::function<void()>>(std::move(fn))) {}

ServiceHook::~ServiceHook() {
    if (installed() && Engine::exists() && &Engine::current() == engine) engine->removeHook(hookId);
}

bool ServiceHook::installed() const {
    return !token.expired();
}

bool ServiceHook::ensureInstalled() {
    if (installed()) return true;
    if (!Engine::exists()) return false;
    auto t = std::make_shared<Token>();
    token = t;
    engine = &Engine::current();
    // The hook owns the token, so the token dies with the engine's hook list; it holds the work
    // weakly, so a service destroyed between frames is simply skipped.
    std::weak_ptr<std::function<void()>> weakWork = work;
    hookId = engine->addHook(Engine::Phase::Services, [t, weakWork] {
        if (auto w = weakWork.lock()) (*w)();
    });
    return true;
}

}  // namespace engine
