/*
 * Runs coroutine tasks on a stepped engine and checks when they start, resume, fail and get
 * cancelled. A task runs inside the call up to its first wait, which is then held by the scheduler
 * until a later frame resumes it. The Task object owns the waiting coroutine, so destroying it
 * withdraws the wait.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::bare;

namespace {

Task<int> answerLater(double seconds, int value) {
    co_await delay(seconds);
    co_return value;
}

Task<int> throwsLater() {
    // Waiting first makes the exception arise in a later frame and not inside the call that starts
    // the task.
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
    // The exception was caught inside the coroutine, so the outer task ends normally.
    EXPECT_FALSE(t.failed());
}

TEST(Tasks, DetachedFailureIsLoggedWithItsLabelAndFramesGoOn) {
    Harness h(bare());
    // Keeps the expected error off the console; it is still counted in the log.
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
    // The result is the index of the winner: the 0.1 s delay at position 1, over after about 6 of
    // the 10 frames.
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
    // 0.05 s is 3 frames and 0.2 s is 12, so after 6 frames only the second task is over. The
    // results still follow the order of the tasks, not the order in which they finished.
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
    // Completes the task within the call, so no frame is stepped before done() is checked.
    EXPECT_TRUE(tcs.setResult(7));
    EXPECT_FALSE(tcs.setResult(8)) << "only the first result counts";
    ASSERT_TRUE(t.done());
    EXPECT_EQ(t.result(), 7);
}

TEST(Tasks, DestroyingAWaitingTaskCancelsIt) {
    Harness h(bare());
    bool resumed = false;
    {
        // The inner scope destroys the task while it is suspended, which must empty the scheduler
        // at once.
        auto t = waitForever(&resumed);
        EXPECT_EQ(h.engine().scheduler().pending(), 1u);
    }
    EXPECT_EQ(h.engine().scheduler().pending(), 0u);
    h.step(2);
    EXPECT_FALSE(resumed);
}
