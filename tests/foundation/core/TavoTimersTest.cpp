/*
 * Tests TavoTimer and its manager by stepping a Harness at 60 frames a second and counting
 * callbacks. Registering a timer puts it into the shared manager, which ticks its timers in order
 * during a step and lets go of finished or cancelled ones. The tests cover due times, catching up
 * after a jump, changes made from inside callbacks, and errors. Waits that must not depend on the
 * exact frame leave a frame or more to spare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/TavoTimerManager.h"

using engine::testing::Harness;
using Vastrel::TavoTimer;

namespace {
engine::testing::HarnessOptions bare() {
    engine::testing::HarnessOptions o;
    o.scene = "";
    return o;
}
}  // namespace

TEST(TavoTimers, OneShotOfZeroFiresOnTheFirstStep) {
    Harness h(bare());
    int fired = 0;
    auto t = TavoTimer::RegisterOnceTime(0, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    h.step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->IsDone());
    h.step(5);
    EXPECT_EQ(fired, 1);
    // The test still owns the timer through t, so this shows that the manager has released it, not
    // that it was destroyed.
    EXPECT_FALSE(TavoTimer::manager->Holds(t.get())) << "dropped at the end of the step";
}

TEST(TavoTimers, ARepeaterBehindCatchesUpOnePeriodPerFrame) {
    Harness h(bare());
    std::vector<uint64_t> frames;
    auto t = TavoTimer::RepeaterTime(1, [&] { frames.push_back(engine::Time::frameCount()); });
    h.step();
    h.jump(4.5);  // the firing time now lies 3.5 s in the past
    const uint64_t f0 = engine::Time::frameCount();
    h.step(6);
    // The firings due at 1, 2, 3 and 4 s are overdue after the jump to about 4.5 s. The one due at
    // 5 s is not reached within these six frames.
    ASSERT_EQ(frames.size(), 4u) << "four catch-up firings";
    EXPECT_EQ(frames[0], f0 + 1);
    EXPECT_EQ(frames[3], f0 + 4) << "one a frame";
    h.step(60);
    const size_t n = frames.size();
    h.step(60);
    EXPECT_EQ(frames.size(), n + 1) << "then once a second again";
}

TEST(TavoTimers, IntervalTimerReportsProgressButNeverOne) {
    Harness h(bare());
    std::vector<float> progress;
    bool done = false;
    TavoTimer::RegisterIntervalTimer(
        10, 1, [&](float p) { progress.push_back(p); }, [&] { done = true; });
    h.step(11 * 60);
    EXPECT_TRUE(done);
    // Calls come at 1 to 9 s with progress 0.1 to 0.9. The tenth interval falls on the end, where
    // the completion callback runs instead.
    ASSERT_EQ(progress.size(), 9u);
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], 0.1 * (i + 1), 0.01);
}

TEST(TavoTimers, AnIntervalShorterThanAFrameCallsOncePerFrame) {
    Harness h(bare());
    std::vector<float> progress;
    TavoTimer::RegisterIntervalTimer(0.5f, 0.01f, [&](float p) { progress.push_back(p); }, {});
    h.step(10);
    EXPECT_EQ(progress.size(), 10u) << "one call a frame";
    // About 16 intervals of 0.01 s fit into ten frames, but they are not made up for. The last
    // call reports the time passed: 0.167 s of 0.5 s, about 0.33.
    EXPECT_NEAR(progress.back(), 10.0 / 60 / 0.5, 0.01) << "the progress of that moment";
}

TEST(TavoTimers, CancelFromAnotherCallbackStopsItInTheSameStep) {
    Harness h(bare());
    int victimFired = 0;
    std::shared_ptr<TavoTimer> victim;
    // Captures victim by reference, since it is assigned only on the next line. Registered first,
    // this timer ticks first and can stop the other before its turn.
    TavoTimer::RegisterOnceTime(0, [&] { victim->Cancel(); });
    victim = TavoTimer::RegisterOnceTime(0, [&] { ++victimFired; });
    h.step(2);
    EXPECT_EQ(victimFired, 0);
    EXPECT_FALSE(TavoTimer::manager->Holds(victim.get()));
}

TEST(TavoTimers, ASelfRestartFiresAgainAndIsHeldOnce) {
    Harness h(bare());
    int fired = 0;
    std::shared_ptr<TavoTimer> t;
    t = TavoTimer::RegisterOnceTime(1, [&] {
        ++fired;
        t->Restart();
    });
    h.step(61);
    EXPECT_EQ(fired, 1);
    h.step(60);
    EXPECT_EQ(fired, 2);
    auto& live = TavoTimer::manager->_timers;
    // A restart from its own callback must not add the timer to the list a second time, or it
    // would fire twice per round.
    EXPECT_EQ(std::count(live.begin(), live.end(), t), 1);
    // The callback refers to local variables, so the timer is stopped before they go out of scope.
    t->Cancel();
}

TEST(TavoTimers, TimersRunOnRealTimeWhileGameTimeStandsStill) {
    Harness h(bare());
    int fired = 0;
    TavoTimer::RegisterOnceTime(0.5f, [&] { ++fired; });
    engine::Time::setTimeScale(0);
    // 40 frames are about 0.67 s of real time, enough for the 0.5 s timer even though the time
    // scale is zero.
    h.step(40);
    EXPECT_EQ(fired, 1);
}

TEST(TavoTimers, AThrowingCallbackEndsTheStepAndTheRestTickNextFrame) {
    Harness h(bare());
    // Keeps the expected error off the console; the log still counts it.
    engine::Log::setStderr(false);
    int after = 0;
    TavoTimer::RegisterOnceTime(0, [] { throw std::runtime_error("bad timer"); });
    TavoTimer::RegisterOnceTime(0, [&] { ++after; });
    h.step();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine::Log::count("bad timer"), 1u);
    h.step();
    engine::Log::setStderr(true);
    // The timer that threw does not run again. If it did, it would cut off the second one in this
    // step too.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(TavoTimer::manager->_timers.size(), 0u);
}

TEST(TavoTimers, ASceneReloadDestroysTheManagerAndTheNextTimerMakesANewOne) {
    Harness h(bare());
    TavoTimer::RegisterOnceTime(5, [] {});
    EXPECT_TRUE(TavoTimer::manager.alive());
    // Destroying the root object stands for what a scene reload does to it. The static reference
    // then reports itself as not alive, and the next registration creates a new manager.
    h.engine().scenes().findRoot("TimerManager")->destroy();
    EXPECT_FALSE(TavoTimer::manager.alive());
    int fired = 0;
    TavoTimer::RegisterOnceTime(0, [&] { ++fired; });
    h.step();
    EXPECT_EQ(fired, 1);
}

TEST(TavoTimers, AFiveSecondIntervalEndsOnceAndADoneOneShotRestartsForAnotherRound) {
    Harness h(bare());
    std::vector<float> progress;
    int finished = 0;
    TavoTimer::RegisterIntervalTimer(
        5, 0.01f, [&](float p) { progress.push_back(p); }, [&] { ++finished; });
    // 299 frames are 4.98 s, just before the end; two more make 5.02 s.
    h.step(299);
    EXPECT_EQ(finished, 0);
    h.step(2);
    EXPECT_EQ(finished, 1) << "about five seconds after the start";
    h.step(120);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 1.f);

    int fired = 0;
    auto once = TavoTimer::RegisterOnceTime(5, [&] { ++fired; });
    h.step(6 * 60);
    EXPECT_EQ(fired, 1);
    once->Restart();
    // The new round counts from the restart: 298 frames are 4.97 s and too early, three more pass
    // the 5 s mark.
    h.step(5 * 60 - 2);
    EXPECT_EQ(fired, 1);
    h.step(3);
    EXPECT_EQ(fired, 2) << "five seconds after the restart";
}
