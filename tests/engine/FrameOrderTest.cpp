/*
 * Pins down the frame in which each kind of wait resumes and how the clocks move as frames are
 * stepped. Small coroutines wait once and then write the frame number, a name or a count into
 * variables of the test, which steps the harness and compares. A step is 1/60 s, so times turn
 * into exact frame counts. The variables must outlive the coroutines that write to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::bare;

namespace {

// The frame is written only after the wait has resumed, so a value still at 0 means that it has
// not.
Task<void> markAfter(detail::ScheduledWait wait, uint64_t* frame) {
    co_await std::move(wait);
    *frame = Time::frameCount();
}

Task<void> markEndOfFrame(uint64_t* frame, std::vector<std::string>* order) {
    co_await endOfFrame();
    *frame = Time::frameCount();
    order->push_back("endOfFrame");
}

// The name is taken by value because the coroutine goes on after the caller's argument is gone.
Task<void> recordStep(std::vector<std::string>* order, std::string name) {
    co_await nextFrame();
    order->push_back(name);
}

Task<void> delayThen(double s, int* counter) {
    co_await delay(s);
    ++*counter;
}

}  // namespace

// Which frame each kind of wait resumes in, when it starts during frame N's update step
// (simulated here by starting it between frames, after frame N has run).
TEST(FrameOrder, WaitsResumeInTheirFrames) {
    Harness h(bare());
    // Three frames run first so that the current frame number differs from the 0 the results start
    // with.
    h.step(3);
    const uint64_t n = Time::frameCount();
    uint64_t delayZero = 0, next = 0, trueUntil = 0, end = 0;
    std::vector<std::string> order;
    auto a = markAfter(delay(0), &delayZero);
    auto b = markAfter(nextFrame(), &next);
    auto c = markAfter(waitUntil([] { return true; }), &trueUntil);
    auto d = markEndOfFrame(&end, &order);
    EXPECT_EQ(delayZero, 0u) << "nothing resumes inside the call";
    h.step();
    EXPECT_EQ(delayZero, n + 1);
    EXPECT_EQ(next, n + 1);
    EXPECT_EQ(trueUntil, n + 1) << "a predicate that already holds is first tested at the next frame step";
    EXPECT_EQ(end, n + 1) << "end-of-frame waits started outside a frame resume at the end of the next one";
}

TEST(FrameOrder, EndOfFrameComesAfterTheSchedulerStepOfTheSameFrame) {
    Harness h(bare());
    std::vector<std::string> order;
    uint64_t endFrame = 0, stepFrame = 0;
    auto a = recordStep(&order, "next frame");
    auto b = markEndOfFrame(&endFrame, &order);
    auto c = markAfter(nextFrame(), &stepFrame);
    h.step();
    // The list proves the order and the equal frame numbers below prove that both happened within
    // a single step.
    EXPECT_EQ((std::vector<std::string>{"next frame", "endOfFrame"}), order);
    EXPECT_EQ(endFrame, stepFrame);
}

TEST(FrameOrder, DelayCountsScaledTimeAndFreezesAtTimeScaleZero) {
    Harness h(bare());
    int done = 0;
    auto t = delayThen(0.5, &done);
    h.step(29);
    EXPECT_EQ(done, 0);
    h.step(1);
    EXPECT_EQ(done, 1) << "0.5 s at 1/60 s per frame resumes on the 30th frame";
    // A wait of 0.1 s needs 6 frames. The 60 frames at scale 0 add nothing to it, so it still
    // needs all 6 after the scale is back at 1.
    auto frozen = delayThen(0.1, &done);
    Time::setTimeScale(0);
    h.step(60);
    EXPECT_EQ(done, 1);
    Time::setTimeScale(1);
    h.step(6);
    EXPECT_EQ(done, 2);
}

TEST(FrameOrder, StepMovesEveryClockTogether) {
    Harness h(bare());
    auto& p = h.platform();
    const int64_t wall0 = p.wallClockUtcMs(), up0 = p.uptimeMs();
    const double real0 = Time::realtimeSinceStartup(), game0 = Time::time();
    h.step(120);
    // 120 frames of 1/60 s are 2 seconds, and the wall clock, uptime, real time and game time must
    // agree on that.
    EXPECT_EQ(p.wallClockUtcMs() - wall0, 2000);
    EXPECT_EQ(p.uptimeMs() - up0, 2000);
    EXPECT_NEAR(Time::realtimeSinceStartup() - real0, 2.0, 1e-9);
    EXPECT_NEAR(Time::time() - game0, 2.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 120u);

    // Moves just the wall clock, as when the user changes the device's time: 2000 ms plus 3600 s
    // gives 3602000 ms, while uptime stays at 2000.
    h.jump(3600, /*uptimeToo=*/false);
    EXPECT_EQ(p.wallClockUtcMs() - wall0, 3602000);
    EXPECT_EQ(p.uptimeMs() - up0, 2000);
    EXPECT_NEAR(Time::time() - game0, 2.0, 1e-9) << "game time moves only with frames";
}

TEST(FrameOrder, DeltaTimeIsClampedToTheMaximumStep) {
    Harness h(bare());
    // Calls the engine directly because the harness steps by a fixed length; 5 seconds stands for
    // a long stall between two frames.
    h.engine().tick(5.0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-12);
}
