#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"

namespace engine::detail {

/// The shared state of one tween or sequence, driven by the animation system (or by the
/// sequence that owns it) and reached by game code through Tween handles.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings, fixed once the tween has started (a sequence reads them when the tween is added).
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    Ref<Node> target;        // kills by node find the tween through it
    Ref<Object> guard;       // the component a property tween drives, when it is not the node
    bool hasTarget = false;  // a target was given: its loss drops the tween
    bool hasGuard = false;
    bool ownedBySequence = false;
    std::function<void()> onUpdate, onComplete;

    bool active() const { return !complete && !killed; }
    bool completed() const { return complete; }
    /// False once the node or component the tween drives has been destroyed.
    bool targetAlive() const;
    /// Seconds since the tween was made, delay included.
    double elapsed() const { return elapsedTime; }
    /// Delay plus duration: the time the tween takes within a sequence.
    double span() const { return delay + duration; }

    /// Moves the tween to `time` seconds after its creation; completes it once the time has
    /// reached the end of its span.
    void goTo(double time);
    /// Stops the tween; with `jumpToEnd` it first takes its end values and completes.
    void kill(bool jumpToEnd);
    /// Stops the tween without callbacks because its target is gone.
    void drop();
    /// A task that finishes when the tween completes or is stopped in any way.
    Task<void> completion();

  protected:
    /// Takes the start values, once, when the delay has passed.
    virtual void begin() {}
    /// Shows the state at `localTime` seconds after the delay (0..duration); `atEnd` is set
    /// on the final step so the exact end values are taken.
    virtual void render(double localTime, bool atEnd) = 0;
    virtual void onStopped() {}

  private:
    void finishWaiters();

    double elapsedTime = 0;
    bool started = false, complete = false, killed = false;
    std::vector<TaskCompletionSource<void>> waiters;
};

/// `from` + (`to` - `from`) × t, giving exactly `to` at t = 1.
inline float lerpExact(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}
inline Vec2 lerpExact(Vec2 from, Vec2 to, float t) {
    return {lerpExact(from.x, to.x, t), lerpExact(from.y, to.y, t)};
}

}  // namespace engine::detail
