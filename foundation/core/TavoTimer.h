#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Object.h"

namespace Vastrel {

class TavoTimerManager;

/// A real-time timer: one-shot, repeating, or with progress calls at an interval. Times are
/// the engine's unscaled real time since start-up, so timers run on while game time stands
/// still. Timers fire from the timer manager's frame step, at most once a frame each.
class TavoTimer : public std::enable_shared_from_this<TavoTimer> {
  public:
    using Callback = std::function<void()>;
    using ProgressCallback = std::function<void(float)>;

    static std::shared_ptr<TavoTimer> RegisterOnceTime(float duration, Callback onComplete);
    static std::shared_ptr<TavoTimer> RepeaterTime(float duration, Callback onUpdate);
    static std::shared_ptr<TavoTimer> RegisterIntervalTimer(float duration, float intervalTime,
                                                            ProgressCallback onUpdate, Callback onComplete);
    /// Finds the scene's timer manager or creates the object "TimerManager" with one.
    static void InitTavoTimerManager();

    /// Ends the timer: no callback of it runs afterwards.
    void Cancel() { isDone = true; }
    /// Makes the timer live again from now, registering it anew when no manager holds it.
    void Restart();
    bool IsDone() const { return isDone; }
    void SetIsDone(bool done) { isDone = done; }

    /// One frame's tick, called by the manager.
    void Tick();

    float duration = 0;
    bool isLoop = false;
    bool isDone = false;
    Callback onComplete;
    float finalCompareTime = 0;
    float intervalTime = 0;
    float intervalCompareTime = 0;
    ProgressCallback intervalHandler;

    /// The manager every timer registers with; absent once the scene destroyed it.
    static inline engine::Ref<TavoTimerManager> manager;

    /// Real time since start-up as the timers read it.
    static float Now();

  private:
    static std::shared_ptr<TavoTimer> Make(float duration, bool loop, float interval);
};

}  // namespace Vastrel
