#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Task.h"

namespace engine {

class Node;
namespace detail {
class TweenCore;
}

/// A handle to a running tween (made by the functions of Tweens). Copies share the tween;
/// an empty handle reads as inactive and ignores every call. Settings take effect when made
/// before the tween starts, that is within the frame that created it.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : state(std::move(core)) {}

    /// Seconds of waiting before the tween starts; its start values are taken then.
    Tween& setDelay(double seconds);
    Tween& setEase(Ease ease);
    /// Runs on unscaled real frame time, so it moves while the time scale is 0.
    Tween& setUnscaledTime(bool unscaled = true);
    /// Ties the tween to a node: killing the node's tweens stops it and destroying the node
    /// drops it. Property tweens are tied to their node already.
    Tween& setTarget(Node* node);
    /// Called after each step that changed the values.
    Tween& onUpdate(std::function<void()> callback);
    /// Called once, when the end values have been reached (not when killed without completing).
    Tween& onComplete(std::function<void()> callback);

    /// Stops the tween; with `complete` it first jumps to its end values and runs its
    /// completion callback. Nothing happens to a tween that already ended.
    void kill(bool complete = false);
    /// True while the tween has neither completed nor been stopped.
    bool isActive() const;
    bool isComplete() const;
    double duration() const;
    double delay() const;
    /// Finishes when the tween completes, is killed or is dropped with its target, so an
    /// awaiting coroutine never hangs on a tween that will not run.
    Task<void> completion() const;

    bool valid() const { return bool(state); }
    const std::shared_ptr<detail::TweenCore>& core() const { return state; }

  protected:
    std::shared_ptr<detail::TweenCore> state;
};

}  // namespace engine
