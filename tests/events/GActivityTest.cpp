/*
 * Exercises one activity object that holds a status, a countdown and a list of listeners. An
 * update stores the status, tells the listeners if it changed, and then acts on the duration: a
 * positive one starts a countdown, zero runs the end callback at once, and a negative one stops
 * the countdown silently. Time passes when a test steps the harness. The callbacks append to one
 * list, so its contents show both what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "events/GActivity.h"
#include "tests/support/GameTestReset.h"

using engine::testing::Harness;
using Quorrel::GActivity;
using Quorrel::GActivityStatus;
using Quorrel::GActivityType;

namespace {

class GActivityTest : public ::testing::Test {
  protected:
    void SetUp() override { Quorrel::GameTestReset::ResetAll(); }
    void TearDown() override { Quorrel::GameTestReset::ResetAll(); }
    void seconds(double s) { h.step(int(s / h.frameTime() + 0.5)); }

    // Members are destroyed in reverse order, so the activity goes before the harness whose frames
    // drive its countdown.
    Harness h{{.scene = ""}};
    GActivity activity{GActivityType::CoffeeTime, GActivityStatus::None};
    std::vector<std::string> calls;
};

TEST_F(GActivityTest, CountdownEndsOneSecondLateAndReadsTheOwnersSeconds) {
    float leftAtEnd = 0;
    activity.timeOverAction = [&] {
        calls.push_back("over");
        leftAtEnd = activity.leftTime;
    };
    activity.updateStatus(GActivityStatus::Go, 10);
    seconds(1.0);
    // Ten seconds are spread over eleven real ones, so after one second 10 * 10 / 11, about 9.09,
    // are left.
    EXPECT_NEAR(activity.leftTime, 10.0 * 10 / 11, 0.05);
    seconds(9.5);
    EXPECT_TRUE(calls.empty()) << "the countdown runs duration + 1 s";
    seconds(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"over"});
    // The value was copied inside the callback, so leftTime is already -1 when the callback runs.
    EXPECT_EQ(leftAtEnd, -1);
}

TEST_F(GActivityTest, ListenersHearChangesOnlyAndTheDurationDecidesTheCountdown) {
    activity.addListener(this, [&] { calls.push_back("a:" + std::to_string(int(activity.status))); });
    activity.addListener(&calls, [&] { calls.push_back("b"); });
    // The same owner may subscribe twice, and both subscriptions are told.
    activity.addListener(this, [&] { calls.push_back("a2"); });
    activity.timeOverAction = [&] { calls.push_back("over"); };

    activity.updateStatus(GActivityStatus::Go, 0);  // changed: listeners in order, then at once the callback
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b", "a2", "over"}));
    EXPECT_EQ(activity.leftTime, -1);

    calls.clear();
    activity.updateStatus(GActivityStatus::Go, 5);  // same status: no listener, countdown restarted
    EXPECT_TRUE(calls.empty());
    activity.updateStatus(GActivityStatus::Go, -3);  // negative: stops silently
    // Seven seconds outlast the 5 + 1 seconds of the countdown started before, so it would have
    // reported its end by now if it still ran.
    seconds(7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(activity.leftTime, -3);

    // The earlier subscription is the one removed: "a" is gone below and "a2" still answers.
    activity.delListener(this);  // one of the two subscriptions of this owner goes
    activity.updateStatus(GActivityStatus::Over, -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a2"}));
}

TEST_F(GActivityTest, NestedUpdatesSeeTheNewStatusAndTheOuterTimerStays) {
    activity.addListener(this, [&] {
        calls.push_back("seen " + std::to_string(int(activity.status)));
        // The status is already Go at this point, so the nested update is no change and does not
        // call this listener again.
        if (activity.status == GActivityStatus::Go) activity.updateStatus(GActivityStatus::Go, 1);
    });
    activity.timeOverAction = [&] { calls.push_back("over"); };
    activity.updateStatus(GActivityStatus::Go, 4);
    // The nested countdown would end after 1 + 1 seconds, which is before this point. The outer
    // one, started after the listeners return, ends after 4 + 1, between this check and the next.
    seconds(3);
    EXPECT_EQ(calls, std::vector<std::string>{"seen 3"}) << "the nested 1 s countdown was replaced";
    seconds(2.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"seen 3", "over"}));
}

TEST_F(GActivityTest, AListenerMayUnsubscribeItselfOrAnotherDuringTheWalk) {
    activity.addListener(this, [&] {
        calls.push_back("first");
        activity.delListener(this);
        activity.delListener(&calls);
    });
    activity.addListener(&calls, [&] { calls.push_back("second"); });
    activity.updateStatus(GActivityStatus::Go, -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "the walk runs over the list as it was";
    // Both removals have taken effect by now, so this change reaches nobody and the list stays at
    // two entries.
    activity.updateStatus(GActivityStatus::Over, -1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(GActivityTest, AThrowingListenerEndsThatUpdateWithTheStatusStored) {
    activity.addListener(this, [] { throw std::runtime_error("widget gone"); });
    activity.timeOverAction = [&] { calls.push_back("over"); };
    // A duration of 0 would normally run the end callback at once, so the empty list shows that
    // the exception left the update before that step.
    EXPECT_THROW(activity.updateStatus(GActivityStatus::Go, 0), std::runtime_error);
    EXPECT_EQ(activity.status, GActivityStatus::Go);
    EXPECT_TRUE(calls.empty()) << "the countdown of that update is not started";
}

TEST_F(GActivityTest, StatusesThatHandOverToEachOtherForeverAreCutWithOneLine) {
    int told = 0;
    activity.addListener(this, [&] {
        ++told;
        // The listener switches to the other status, so the nested update is a real change and
        // calls it again. Without a limit this would recurse until the stack ran out.
        activity.updateStatus(
            activity.status == GActivityStatus::Over ? GActivityStatus::NotReady : GActivityStatus::Over, 0);
    });
    engine::Log::clearMemory();
    activity.updateStatus(GActivityStatus::Over, 0);
    EXPECT_EQ(told, GActivity::kMaxNestedUpdates);
    EXPECT_EQ(engine::Log::count("status updates do not settle"), 1u);
    // The listener has to go first, or the next change would start the same chain again.
    activity.delListener(this);
    activity.updateStatus(GActivityStatus::Go, -1);
    EXPECT_EQ(activity.status, GActivityStatus::Go) << "later updates apply as before";
}

TEST_F(GActivityTest, AReplacedObjectsCountdownNeverFires) {
    activity.timeOverAction = [&] { calls.push_back("old"); };
    activity.updateStatus(GActivityStatus::Go, 1);
    // The assignment replaces the object while its countdown runs. That countdown would have ended
    // after two seconds, well within the three stepped next.
    activity = GActivity(GActivityType::CoffeeTime, GActivityStatus::None);
    seconds(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
