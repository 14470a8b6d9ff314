#pragma once

#include <functional>
#include <memory>

namespace engine {

class Engine;

/// Work that a long-lived service (HTTP client, stand-in SDK) runs in the service step of every
/// frame of whichever engine currently exists. The engine is recreated for each test and on
/// restart, so the hook installs itself on demand: call `ensureInstalled` whenever new work is
/// queued, on the main thread. It leaves the engine when destroyed, and is dropped with the
/// engine when that goes first.
class ServiceHook {
  public:
    explicit ServiceHook(std::function<void()> work);
    ~ServiceHook();
    ServiceHook(const ServiceHook&) = delete;
    ServiceHook& operator=(const ServiceHook&) = delete;

    /// Adds the work to the current engine unless it is already there. False when no engine exists.
    bool ensureInstalled();
    /// True while the work is part of a living engine's frame.
    bool installed() const;

  private:
    struct Token {};
    std::shared_ptr<std::function<void()>> work;
    std::weak_ptr<Token> token;  // alive exactly as long as the engine keeps the hook
    Engine* engine = nullptr;
    int hookId = 0;
};

}  // namespace engine
