#pragma once

#include "engine/core/Task.h"

namespace Quorrel {

/// Five waits started together and awaited as a whole.
class AsyncAwaitTest {
  public:
    engine::Task<void> Test();

  private:
    static engine::Task<int> Wait(int seconds);
};

/// The audio manager's music and sounds.
class AudioTest {
  public:
    engine::Task<void> Test() { return TestNew(); }
    /// Music muted and played, paused after 3 s, resumed after 3 s more.
    engine::Task<void> TestNew();
    /// Ten sounds 0.2 s apart, each logged whether or not the sound setting lets it play.
    engine::Task<void> TestOld();
};

/// The real-time timers.
class TimerTest {
  public:
    /// A 5 s interval timer with progress every 0.01 s.
    void Test();
    /// A 5 s one-shot timer, restarted after 6 s, and a second one registered then.
    engine::Task<void> Test1();
};

/// The player-segment ratios with the bought flag set and cleared; the record stays in memory.
class UserTypeLogicTest {
  public:
    engine::Task<void> Test();
    void Test2();
};

class UtilTest {
  public:
    void Test();
};

}  // namespace Quorrel
