#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

HarnessOptions bare() {
    HarnessOptions o;
    o.scene = "";
    return o;
}

Task<void> markAfter(detail::ScheduledWait wait, uint64_t* frame) {
    co_await std::move(wait);
    *frame = Time::frameCount();
}

Task<void> markEndOfFrame(uint64_t* frame, std::vector<std::string>* order) {
    co_await endOfFrame();
    *frame = Time::frameCount();
    order->push_back("endOfFrame");
}

Task<void> recordStep(std::vector<std::string>* order, std::string name) {
    co_await nextFrame();
    order->push_back(name);
}

Task<int> answerLater(double seconds, int value) {
    co_await delay(seconds);
    co_return value;
}

Task<int> throwsLater() {
    co_await nextFrame();
    throw std::runtime_error("boom");
}

Task<void> awaitAndCatch(std::string* caught) {
    try {
        (void)co_await throwsLater();
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

Task<void> eager(std::vector<std::string>* order) {
    order->push_back("body before wait");
    co_await nextFrame();
    order->push_back("body after wait");
}

Task<void> waitForever(bool* resumed) {
    co_await waitUntil([] { return false; });
    *resumed = true;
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
    EXPECT_EQ(p.wallClockUtcMs() - wall0, 2000);
    EXPECT_EQ(p.uptimeMs() - up0, 2000);
    EXPECT_NEAR(Time::realtimeSinceStartup() - real0, 2.0, 1e-9);
    EXPECT_NEAR(Time::time() - game0, 2.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 120u);

    h.jump(3600, /*uptimeToo=*/false);
    EXPECT_EQ(p.wallClockUtcMs() - wall0, 3602000);
    EXPECT_EQ(p.uptimeMs() - up0, 2000);
    EXPECT_NEAR(Time::time() - game0, 2.0, 1e-9) << "game time moves only with frames";
}

TEST(FrameOrder, DeltaTimeIsClampedToTheMaximumStep) {
    Harness h(bare());
    h.engine().tick(5.0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-12);
}

TEST(Tasks, StartEagerlyInsideTheCall) {
    Harness h(bare());
    std::vector<std::string> order;
    auto t = eager(&order);
    order.push_back("after call");
    h.step();
    EXPECT_EQ((std::vector<std::string>{"body before wait", "after call", "body after wait"}), order);
    EXPECT_TRUE(t.done());
}

TEST(Tasks, ExceptionReachesTheAwaiter) {
    Harness h(bare());
    std::string caught;
    auto t = awaitAndCatch(&caught);
    h.step(2);
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(t.done());
    EXPECT_FALSE(t.failed());
}

TEST(Tasks, DetachedFailureIsLoggedWithItsLabelAndFramesGoOn) {
    Harness h(bare());
    Log::setStderr(false);
    throwsLater().detach("loader");
    h.step(3);
    Log::setStderr(true);
    EXPECT_EQ(Log::count("Task 'loader' failed: boom", LogLevel::Error), 1u);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_EQ(detachedTaskCount(), 0u);
}

TEST(Tasks, WhenAnyCancelsTheLosers) {
    Harness h(bare());
    bool loserResumed = false;
    int fast = 0;
    std::vector<Task<void>> tasks;
    tasks.push_back(waitForever(&loserResumed));
    tasks.push_back(delayThen(0.1, &fast));
    auto any = whenAny(std::move(tasks));
    EXPECT_EQ(h.engine().scheduler().pending(), 2u);
    h.step(10);
    ASSERT_TRUE(any.done());
    EXPECT_EQ(any.result(), 1u);
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(h.engine().scheduler().pending(), 0u) << "the loser's wait is withdrawn";
    h.step(2);
    EXPECT_FALSE(loserResumed);
}

TEST(Tasks, WhenAllWaitsForEveryTaskAndTypedResultsArrive) {
    Harness h(bare());
    std::vector<Task<int>> tasks;
    tasks.push_back(answerLater(0.2, 1));
    tasks.push_back(answerLater(0.05, 2));
    auto all = whenAll(std::move(tasks));
    h.step(6);
    EXPECT_FALSE(all.done());
    h.step(10);
    ASSERT_TRUE(all.done());
    EXPECT_EQ(all.result(), (std::vector<int>{1, 2}));
}

TEST(Tasks, CompletionSourceResumesItsAwaiterInline) {
    Harness h(bare());
    TaskCompletionSource<int> tcs;
    auto t = tcs.task();
    EXPECT_FALSE(t.done());
    EXPECT_TRUE(tcs.setResult(7));
    EXPECT_FALSE(tcs.setResult(8)) << "only the first result counts";
    ASSERT_TRUE(t.done());
    EXPECT_EQ(t.result(), 7);
}

TEST(Tasks, DestroyingAWaitingTaskCancelsIt) {
    Harness h(bare());
    bool resumed = false;
    {
        auto t = waitForever(&resumed);
        EXPECT_EQ(h.engine().scheduler().pending(), 1u);
    }
    EXPECT_EQ(h.engine().scheduler().pending(), 0u);
    h.step(2);
    EXPECT_FALSE(resumed);
}
