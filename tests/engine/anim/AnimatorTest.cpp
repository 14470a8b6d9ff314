/*
 * Checks the animator frame by frame against a fixture panel: entering states, exact keys, events,
 * loops, speed, waiting and broken controllers. A play request is taken up at the next animator
 * step, which shows the state at its start, and later steps advance it by 1/60 s. Open lasts 0.3
 * s, so it ends on the 19th step: one to enter and 18 to run. Many step counts below rest on this
 * sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "tests/engine/anim/AnimTestComponents.h"

using animtest::EventCounter;
using animtest::FakeGraphic;
using animtest::fixtures;
using engine::Animator;
using engine::Node;
using engine::Vec2;
using engine::testing::Harness;

namespace {

/// UI/AnimatedPanel: an animator on the root with the controller Anim/DemoUI, a Panel with a
/// Bar inside, both graphics, and a Blocker.
struct Panel {
    // The root comes first because the members after it are initialised from it, in the order they
    // are declared. The pointers are plain and refer to nodes in the harness's engine, so the
    // Harness must outlive the Panel.
    explicit Panel(Harness& h) : root(h.engine().resources().instantiate("UI/AnimatedPanel")) {}
    Node* root;
    Animator* animator = root->get<Animator>();
    EventCounter* events = root->get<EventCounter>();
    Node* panel = root->find("Panel");
    FakeGraphic* graphic = panel->get<FakeGraphic>();
    FakeGraphic* bar = root->find("Panel/Bar")->get<FakeGraphic>();
    Node* blocker = root->find("Blocker");
};

// State and animator are held by value in the coroutine, which outlives the call. The frame
// pointer leads to the test's own loop counter, read at the moment the wait ends.
engine::Task<void> playThenMark(engine::Ref<Animator> animator, std::string state, int* doneAtFrame,
                                int* frame) {
    co_await engine::playAndWait(animator, state);
    *doneAtFrame = *frame;
}

}  // namespace

TEST(Animator, OpenReachesItsExactLastKeysOnTheFrameItsLengthHasPassed) {
    Harness h(fixtures());
    Panel p(h);
    ASSERT_TRUE(p.animator);
    // The first step enters the controller's default state; until then no state has been shown.
    h.step();
    EXPECT_EQ(p.animator->currentStateName(), "Idle") << "the named default state";
    p.animator->play("Open");
    EXPECT_EQ(p.animator->currentStateName(), "Idle") << "a play takes effect at the next animator step";
    h.step();
    EXPECT_EQ(p.animator->currentStateName(), "Open");
    EXPECT_DOUBLE_EQ(p.animator->currentStateLength(), 0.3);
    EXPECT_EQ(p.panel->localScale(), (Vec2{0.5f, 0.5f})) << "the first frame shows the first keys";
    EXPECT_EQ(p.panel->localRotation(), 90.0f);
    EXPECT_EQ(p.graphic->alpha(), 0.0f);
    EXPECT_EQ(p.bar->fillAmount(), 0.1f);
    EXPECT_TRUE(p.blocker->activeSelf());
    // Nine frames are 0.15 s, half of Open: the scale is halfway from 0.5 to 1 and the alpha
    // halfway from 0 to 0.7.
    h.step(9);
    EXPECT_EQ(p.panel->localScale(), (Vec2{0.75f, 0.75f})) << "a middle key is met exactly";
    EXPECT_FLOAT_EQ(p.graphic->alpha(), 0.35f);
    EXPECT_FLOAT_EQ(p.root->anchoredPosition().y, -150 + 0.15f);
    // Now 17 frames have run since the entry, about 0.283 s, so the state must still be short of
    // its end.
    h.step(8);
    EXPECT_FALSE(p.animator->currentStateEnded());
    EXPECT_TRUE(p.blocker->activeSelf());
    EXPECT_LT(p.panel->localScale().x, 1.0f);
    h.step();
    EXPECT_TRUE(p.animator->currentStateEnded()) << "18 frames of 1/60 s make 0.3 s";
    EXPECT_DOUBLE_EQ(p.animator->normalizedTime(), 1.0);
    EXPECT_EQ(p.panel->localScale(), (Vec2{1, 1}));
    EXPECT_EQ(p.panel->localRotation(), 0.0f);
    // Exact comparison is meant here: the last frame must show the last key itself and not a value
    // interpolated close to it.
    EXPECT_EQ(p.graphic->alpha(), 0.7f);
    EXPECT_EQ(p.bar->fillAmount(), 0.9f);
    EXPECT_EQ(p.root->anchoredPosition(), (Vec2{0, 0.3f}));
    EXPECT_FALSE(p.blocker->activeSelf());
}

TEST(Animator, AnimatorsWriteAfterTweensAndHoldAFinishedPose) {
    Harness h(fixtures());
    Panel p(h);
    p.animator->play("Open");
    // One step to enter and 18 to run, so Open has just ended and the animator is holding its last
    // pose.
    h.step(19);
    // The tween lasts 6 frames and would leave the scale at 3. After 10 frames the scale is still
    // 1, so the held pose is written again after the tween.
    engine::Tweens::scale(p.panel, 3, 0.1);
    h.step(10);
    EXPECT_EQ(p.panel->localScale(), (Vec2{1, 1})) << "the animator writes its pose after the tweens";
    // Without the animator writing its pose, the same tween keeps its result after its 6 frames.
    p.animator->setEnabled(false);
    engine::Tweens::scale(p.panel, 3, 0.1);
    h.step(6);
    EXPECT_EQ(p.panel->localScale(), (Vec2{3, 3})) << "a disabled animator leaves the node to the tween";
}

TEST(Animator, AnEventCallsItsMethodOnceAndALoopCallsItEachRound) {
    Harness h(fixtures());
    Panel p(h);
    p.animator->play("Open");
    // The 18th step is one frame before the end, where the event at the end of Open must not have
    // fired yet.
    h.step(18);
    EXPECT_TRUE(p.events->calls.empty());
    h.step();
    EXPECT_EQ(p.events->calls, (std::vector<std::string>{"OnOpenEnd:open"}));
    h.step(30);
    EXPECT_EQ(p.events->calls.size(), 1u) << "a finished state holds its pose without calling again";

    p.events->calls.clear();
    p.animator->play("Pulse");
    h.step();
    EXPECT_EQ(p.events->calls, (std::vector<std::string>{"OnPulse:"})) << "an event at 0 fires on entry";
    // The entry already fired the event at 0. Two rounds add "half" and the next start twice each,
    // and the last "OnPulse:" is the start of the third round, reached exactly after one second.
    h.step(60);  // one second: two rounds of 0.5 s
    EXPECT_EQ(p.events->calls,
              (std::vector<std::string>{"OnPulse:", "OnPulse:half", "OnPulse:", "OnPulse:half", "OnPulse:"}));
    EXPECT_FALSE(p.animator->currentStateEnded()) << "a looping state does not end";
    // For a looping state the time counts rounds and does not wrap: 1 s over 0.5 s is 2.
    EXPECT_NEAR(p.animator->normalizedTime(), 2.0, 1e-9);
    EXPECT_EQ(p.panel->localScale(), (Vec2{1, 1}));
}

TEST(Animator, PlayingAMissingStateLeavesTheCurrentOneRunningAndLogsOnce) {
    Harness h(fixtures());
    Panel p(h);
    p.animator->play("Open");
    h.step(5);
    // The missing name is refused during the call, so nothing is left pending that could interrupt
    // Open at the next step.
    p.animator->play("Nope");
    EXPECT_FALSE(p.animator->hasPendingPlay());
    h.step(3);
    // Asking a second time checks that the warning is logged once for the name and not once per
    // call.
    p.animator->play("Nope");
    EXPECT_EQ(p.animator->currentStateName(), "Open");
    // Zero is the answer for a state that is not the current one, so code that waits for this
    // length does not wait at all.
    EXPECT_EQ(p.animator->stateLengthIfCurrent("Nope"), 0.0);
    EXPECT_DOUBLE_EQ(p.animator->stateLengthIfCurrent("Open"), 0.3);
    EXPECT_EQ(engine::Log::count("\"Nope\" is not in Anim/DemoUI", engine::LogLevel::Warning), 1u);
    // 5, 3 and 10 steps make 18, one short of the end; the next step is the 19th and finishes Open
    // on time.
    h.step(10);
    EXPECT_FALSE(p.animator->currentStateEnded());
    h.step();
    EXPECT_TRUE(p.animator->currentStateEnded()) << "Open kept its own schedule: ended on frame 19";
    EXPECT_FALSE(p.animator->hasState("Nope"));
}

TEST(Animator, SpeedAndStartTimeShortenTheState) {
    Harness h(fixtures());
    Panel p(h);
    p.animator->setSpeed(2);
    p.animator->play("Open");
    // At double speed the 0.3 s pass in 9 frames, so with the entry step the state ends on the
    // 10th step and not the 9th.
    h.step(9);
    EXPECT_FALSE(p.animator->currentStateEnded());
    h.step();
    EXPECT_TRUE(p.animator->currentStateEnded());

    p.animator->setSpeed(1);
    // The start time is a fraction of the state's length: 0.5 enters at 0.15 s, which leaves 9
    // frames to run.
    p.animator->play("Open", 0, 0.5);
    h.step();
    EXPECT_EQ(p.panel->localScale(), (Vec2{0.75f, 0.75f})) << "entered halfway";
    h.step(9);
    EXPECT_TRUE(p.animator->currentStateEnded());

    // Open stands at its end when it is played again, so keeping its time means that it is over as
    // soon as it is entered.
    p.animator->play("Open", -1, Animator::kKeepTime);
    h.step();
    EXPECT_TRUE(p.animator->currentStateEnded()) << "keeping the time of the playing state";
    // The request is still taken up at speed 0: the time goes back to 0 and then stays there for
    // all 30 frames.
    p.animator->setSpeed(0);
    p.animator->play("Open");
    h.step(30);
    EXPECT_DOUBLE_EQ(p.animator->normalizedTime(), 0.0) << "speed 0 freezes";
}

TEST(Animator, PlayAndWaitFinishesOnTheFrameAfterTheStateEnded) {
    Harness h(fixtures());
    Panel p(h);
    // The start value -1 cannot be a frame number, so it marks a wait that has not finished.
    int frame = 0, doneAt = -1, missingDoneAt = -1;
    auto waiting = playThenMark(p.animator, "Open", &doneAt, &frame);
    // The counter has its new value before the step runs, so a wait that ends inside a step
    // records the number of that step.
    for (frame = 1; frame <= 25 && doneAt < 0; ++frame) h.step();
    EXPECT_EQ(doneAt, 20) << "entered on frame 1, ended on frame 19, seen by the wait on frame 20";
    // No step is run between this call and the check, so the wait must have ended within the call
    // itself.
    auto missing = playThenMark(p.animator, "Nope", &missingDoneAt, &frame);
    EXPECT_EQ(missingDoneAt, frame) << "a missing state does not wait";
    EXPECT_TRUE(waiting.done() && missing.done());
}

TEST(Animator, AMalformedControllerIsAnErrorNamingTheFile) {
    Harness h(fixtures());
    // Each entry lists what the message must contain: the file with line and column for broken
    // JSON, the file with the path inside it for a bad value, and the file name for an absent one.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Anim/Malformed", {"Anim/Malformed.json:4:1", "not valid JSON"}},
        {"Anim/BadTrack", {"Anim/BadTrack.json /states/0/tracks/0/property", "\"colour\""}},
        {"Anim/Absent", {"Anim/Absent.json", "not found"}},
    };
    Node* n = Node::create("Animated");
    auto* animator = n->add<Animator>();
    for (auto& [path, parts] : cases) {
        SCOPED_TRACE(path);
        try {
            animator->setController(path);
            ADD_FAILURE() << "no error";
        } catch (const engine::ResourceError& e) {
            for (auto& part : parts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << e.what() << " lacks " << part;
        }
    }
    // Two states with one name are refused when the text is parsed, since play finds a state by
    // its name.
    EXPECT_THROW(
        engine::AnimatorController::parse("Anim/Twice.json", R"({"states": [{"name": "A"}, {"name": "A"}]})"),
        engine::ResourceError);

    // Building a screen treats the same broken controller differently from setController: the
    // error is logged and the node is still returned, with no controller on its animator.
    Node* broken = h.engine().resources().instantiate("UI/BrokenAnimator");
    ASSERT_TRUE(broken) << "the screen builds without its animation";
    EXPECT_EQ(broken->get<Animator>()->controller(), nullptr);
    EXPECT_EQ(engine::Log::count("UI/BrokenAnimator.json", engine::LogLevel::Error), 1u);
    // The count of 1 also shows that the setController call above, which failed on this file too,
    // threw its error without logging it.
    EXPECT_EQ(engine::Log::count("Anim/Malformed.json:4:1", engine::LogLevel::Error), 1u);
    // Playing on an animator without a controller must be harmless: no state is entered and the
    // name stays empty.
    broken->get<Animator>()->play("Open");
    h.step();
    EXPECT_EQ(broken->get<Animator>()->currentStateName(), "");
}
