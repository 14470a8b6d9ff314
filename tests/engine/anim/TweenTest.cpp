/*
 * Drives the tween system by stepping a test engine frame by frame and reading the tweened values
 * between steps. Each test opens a Harness and counts frames at 60 per second, so a 0.5 s tween
 * has to end on frame 30. Eased values are compared with a float tolerance, but end values with
 * plain equality, because a tween must land on its target and not merely near it. Handles,
 * callbacks and awaiting coroutines are watched as well, since each learns of the end in its own
 * way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "tests/engine/anim/AnimTestComponents.h"

using animtest::FakeGraphic;
using animtest::FakeSlider;
using animtest::fixtures;
using engine::Ease;
using engine::Node;
using engine::Tween;
using engine::Tweens;
using engine::Vec2;
using engine::testing::Harness;

namespace {

// The tween handle is taken by value, so the coroutine frame keeps its own copy while suspended.
// The flag is only pointed to and has to outlive the coroutine.
engine::Task<void> awaitTween(Tween tween, bool* resumed) {
    co_await tween.completion();
    *resumed = true;
}

/// A node with a graphic and a slider whose tweened values start at 0.1.
struct Target {
    // Members initialise in declaration order, so the node must come first: the graphic and the
    // slider are added to it.
    Node* node = Node::create("Target");
    FakeGraphic* graphic = node->add<FakeGraphic>();
    FakeSlider* slider = node->add<FakeSlider>();
    Target() {
        node->setAnchoredPosition({0.1f, 0.1f});
        node->setLocalScale(0.1f);
        graphic->setAlpha(0.1f);
        graphic->setFillAmount(0.1f);
        slider->setValue(0.1f);
    }
};

}  // namespace

TEST(Tween, EachKindReachesItsExactEndOnTheLastFrameAndIsHalfEasedMidway) {
    struct Case {
        const char* name;
        // Every start runs from 0.1 to 0.3 in 0.5 s, and read returns the value that start moves,
        // so one set of checks fits all kinds.
        std::function<Tween(Target&)> start;
        std::function<float(Target&)> read;
    };
    float plain = 0.1f;
    const std::vector<Case> cases = {
        {"move",
         [](Target& t) {
             return Tweens::move(t.node, {0.3f, 0.3f}, 0.5);
         },
         [](Target& t) { return t.node->anchoredPosition().x; }},
        {"moveLocal",
         [](Target& t) {
             return Tweens::moveLocal(t.node, {0.3f, 0.3f}, 0.5);
         },
         [](Target& t) { return t.node->localPosition().y; }},
        {"moveWorld",
         [](Target& t) {
             return Tweens::moveWorld(t.node, {0.3f, 0.3f}, 0.5);
         },
         [](Target& t) { return t.node->position().x; }},
        {"scale", [](Target& t) { return Tweens::scale(t.node, 0.3f, 0.5); },
         [](Target& t) { return t.node->localScale().y; }},
        {"fade", [](Target& t) { return Tweens::fade(t.node, 0.3f, 0.5); },
         [](Target& t) { return t.graphic->alpha(); }},
        {"fill", [](Target& t) { return Tweens::fill(t.graphic, 0.3f, 0.5); },
         [](Target& t) { return t.graphic->fillAmount(); }},
        {"value", [](Target& t) { return Tweens::value(t.node, 0.3f, 0.5); },
         [](Target& t) { return t.slider->value(); }},
        {"getter/setter",
         [&plain](Target&) {
             plain = 0.1f;
             return Tweens::to([&plain] { return plain; }, [&plain](float v) { plain = v; }, 0.3f, 0.5);
         },
         [&plain](Target&) { return plain; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(fixtures());
        Target t;
        int completed = 0, updates = 0;
        Tween tween = c.start(t).onComplete([&] { ++completed; }).onUpdate([&] { ++updates; });
        EXPECT_FLOAT_EQ(c.read(t), 0.1f) << "nothing moves before the first frame";
        h.step(15);
        // Frame 15 of 30 is t = 0.5. OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so the value is 0.1 +
        // 0.2 * 0.75 = 0.25.
        EXPECT_FLOAT_EQ(c.read(t), 0.1f + 0.2f * 0.75f) << "OutQuad is the default ease";
        h.step(14);
        EXPECT_TRUE(tween.isActive());
        EXPECT_EQ(completed, 0);
        h.step();
        EXPECT_EQ(c.read(t), 0.3f) << "exact end value on frame 30 of a 0.5 s tween";
        EXPECT_FALSE(tween.isActive());
        EXPECT_TRUE(tween.isComplete());
        EXPECT_EQ(completed, 1);
        // One update per frame, the last one included. The five extra frames below must bring no
        // second completion.
        EXPECT_EQ(updates, 30);
        h.step(5);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Tweens::runningCount(), 0u);
    }
}

TEST(Tween, EasesMapTheEndsExactlyAndBackOvershootsIntoTheClamp) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
        EXPECT_EQ(engine::applyEase(e, 0), 0.0f);
        EXPECT_EQ(engine::applyEase(e, 1), 1.0f);
    }
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::Linear, 0.25f), 0.25f);
    // The first half is 4t^3, so 4 * 0.25^3 = 0.0625; the second half mirrors it, 1 - 0.0625 =
    // 0.9375.
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::InOutCubic, 0.75f), 0.9375f);
    EXPECT_LT(engine::applyEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(engine::applyEase(Ease::OutBack, 0.7f), 1.0f);

    Harness h(fixtures());
    Target t;
    // From 0.1 to 1, an eased value of 1.05 gives 0.1 + 0.9 * 1.05 = 1.045, so rawAlpha can pass 1
    // while alpha() does not. Clamping inside the tween would fail the overshoot check.
    Tweens::fade(t.node, 1, 0.5).setEase(Ease::OutBack);
    float highestRaw = 0;
    for (int i = 0; i < 30; ++i) {
        h.step();
        highestRaw = std::max(highestRaw, t.graphic->rawAlpha);
        EXPECT_LE(t.graphic->alpha(), 1.0f);
    }
    EXPECT_GT(highestRaw, 1.0f) << "the tween overshoots; the property clamps";
    EXPECT_EQ(t.graphic->alpha(), 1.0f);
}

TEST(Tween, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    Harness h(fixtures());
    Target t;
    // Delay and duration are 15 frames each, so the value moves from frame 16 to frame 30.
    Tween tween = Tweens::scale(t.node, 1, 0.25).setDelay(0.25).setEase(Ease::Linear);
    h.step(10);
    EXPECT_EQ(t.node->localScale().x, 0.1f);
    t.node->setLocalScale(0.5f);  // changed during the delay: the tween starts from here
    h.step(5);
    EXPECT_EQ(t.node->localScale().x, 0.5f) << "frame 15 is the start of the tween";
    h.step(6);
    // Six of 15 frames are 0.4 of the way from 0.5 to 1, which is 0.7. A start value taken at
    // creation would give 0.1 + 0.9 * 0.4 = 0.46.
    EXPECT_FLOAT_EQ(t.node->localScale().x, 0.5f + 0.5f * 0.4f);
    h.step(8);
    EXPECT_TRUE(tween.isActive());
    h.step();
    EXPECT_EQ(t.node->localScale().x, 1.0f);
    EXPECT_FALSE(tween.isActive());
}

TEST(Tween, KillStopsWhereItStandsOrCompletesAndKillByNodeSparesOthers) {
    Harness h(fixtures());
    Target a, b;
    int completedA = 0, completedB = 0;
    bool resumed = false;
    Tween ta = Tweens::scale(a.node, 1, 0.5).setEase(Ease::Linear).onComplete([&] { ++completedA; });
    auto waiting = awaitTween(ta, &resumed);
    h.step(15);
    const float midway = a.node->localScale().x;
    // Without an argument, kill leaves the value where it is and skips onComplete. The coroutine
    // resumes inside this call, with no frame stepped in between.
    ta.kill();
    EXPECT_FALSE(ta.isActive());
    EXPECT_FALSE(ta.isComplete());
    EXPECT_TRUE(resumed) << "an awaiting coroutine resumes when the tween is killed";
    h.step(20);
    EXPECT_EQ(a.node->localScale().x, midway);
    EXPECT_EQ(completedA, 0);

    Tween tb = Tweens::fade(b.node, 0.3f, 0.5).onComplete([&] { ++completedB; });
    Tween tb2 = Tweens::move(b.node, {5, 5}, 0.5);
    Tween other = Tweens::scale(a.node, 2, 0.5);
    h.step(3);
    // Returns the number of tweens ended, here the fade and the move. Their end values and the
    // completion callback arrive at once, without a step.
    EXPECT_EQ(Tweens::kill(b.node, true), 2);
    EXPECT_EQ(b.graphic->alpha(), 0.3f) << "kill with complete jumps to the end";
    EXPECT_EQ(b.node->anchoredPosition(), (Vec2{5, 5}));
    EXPECT_EQ(completedB, 1);
    EXPECT_TRUE(other.isActive());
    tb.kill(true);  // already over: nothing happens
    EXPECT_EQ(completedB, 1);
}

TEST(Tween, SequenceRunsAppendedJoinedIntervalAndCallbackOnTheirFrames) {
    Harness h(fixtures());
    Target t;
    t.node->setLocalScale(1);
    t.graphic->setAlpha(1);
    std::vector<std::string> order;
    // In frames: grow 1 to 6, shrink 7 to 18 with the fade joined at 7 to 12, interval 19 to 24,
    // callback on 24. The joined fade is shorter than the shrink it starts with, so it adds
    // nothing to the duration: 0.1 + 0.2 + 0.1 = 0.4 s.
    auto seq = Tweens::sequence();
    seq.append(Tweens::scale(t.node, 1.1f, 0.1).setEase(Ease::Linear).onComplete([&] {
           order.push_back("grow");
       }))
        .append(Tweens::scale(t.node, 0, 0.2).setEase(Ease::Linear).onComplete([&] {
            order.push_back("shrink");
        }))
        .join(Tweens::fade(t.node, 0, 0.1).onComplete([&] { order.push_back("fade"); }))
        .appendInterval(0.1)
        .appendCallback([&] { order.push_back("callback"); });
    seq.onComplete([&] { order.push_back("done"); });
    bool resumed = false;
    auto waiting = awaitTween(seq, &resumed);
    EXPECT_DOUBLE_EQ(seq.duration(), 0.4);
    h.step(6);
    EXPECT_EQ(t.node->localScale().x, 1.1f);
    EXPECT_EQ(t.graphic->alpha(), 1.0f) << "the joined fade starts with the second tween";
    h.step(6);
    EXPECT_EQ(t.graphic->alpha(), 0.0f);
    // Halfway through the shrink, 1.1 * 0.5 = 0.55. The shrink therefore started from what grow
    // left behind, not from the scale of 1 at creation.
    EXPECT_FLOAT_EQ(t.node->localScale().x, 0.55f);
    h.step(6);
    EXPECT_EQ(t.node->localScale().x, 0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"grow", "fade", "shrink"}));
    h.step(5);
    EXPECT_FALSE(resumed);
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"grow", "fade", "shrink", "callback", "done"}));
    EXPECT_TRUE(resumed);
    h.step(10);
    EXPECT_EQ(order.size(), 5u);
}

TEST(Tween, UnscaledTweenRunsWhileTheTimeScaleIsZero) {
    Harness h(fixtures());
    Target t;
    engine::Time::setTimeScale(0);
    // Both tweens last 30 frames, but this one gets no time while the scale is 0 and needs a full
    // 30 frames after it returns to 1.
    Tween scaled = Tweens::scale(t.node, 1, 0.5);
    Tween unscaled = Tweens::fade(t.node, 0.3f, 0.5).setUnscaledTime();
    h.step(30);
    EXPECT_EQ(t.node->localScale().x, 0.1f);
    EXPECT_TRUE(scaled.isActive());
    EXPECT_EQ(t.graphic->alpha(), 0.3f);
    EXPECT_FALSE(unscaled.isActive());
    engine::Time::setTimeScale(1);
    h.step(30);
    EXPECT_EQ(t.node->localScale().x, 1.0f);
}

TEST(Tween, ATweenWhoseTargetIsDestroyedIsDroppedSilently) {
    Harness h(fixtures());
    Target t, survivor;
    int completed = 0;
    bool resumed = false;
    Tween tween = Tweens::move(t.node, {10, 10}, 0.5).onComplete([&] { ++completed; });
    auto waiting = awaitTween(tween, &resumed);
    bool called = false;
    auto seq = Tweens::sequence();
    seq.append(Tweens::fade(t.graphic, 0, 0.2))
        .append(Tweens::scale(survivor.node, 1, 0.2))
        .appendCallback([&] { called = true; });
    h.step(3);
    // After three frames the move and the fade are both under way. Dropping them fires no
    // onComplete, yet the coroutine still resumes. The whole sequence is 24 frames long, so the 30
    // below are enough for its remaining members.
    t.node->destroy();
    h.step(30);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(called) << "the sequence ran on without its dropped member";
    EXPECT_EQ(survivor.node->localScale().x, 1.0f);
    EXPECT_EQ(engine::Log::count("", engine::LogLevel::Warning), 0u);
    EXPECT_EQ(Tweens::runningCount(), 0u);
}

TEST(Tween, PathPassesThroughItsWaypointsAndEndsExactly) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    engine::CatmullRomPath path(points, 10);
    // Two legs of 10 segments share their middle point, so there are 2 * 10 + 1 = 21 samples, with
    // the second waypoint at index 10.
    ASSERT_EQ(path.samples().size(), 21u);
    EXPECT_EQ(path.samples()[10], (Vec2{100, 0}));
    EXPECT_EQ(path.at(0), (Vec2{0, 0}));
    EXPECT_EQ(path.at(1), (Vec2{100, 100}));
    EXPECT_GT(path.length(), 200.0f) << "a curve is longer than the straight legs' corner cut";
    EXPECT_NEAR(Vec2::distance(path.at(0.5f), Vec2{100, 0}), 0, 2.0f)
        << "constant speed: halfway is the bend";

    Harness h(fixtures());
    Node* n = Node::create("Flyer");
    // Only two waypoints are passed, because the path starts at the node's own position. Without
    // that start, halfway would lie near y = 50 and not at the bend.
    Tween tween =
        Tweens::path(n, {{100, 0}, {100, 100}}, 0.5, 10, engine::PathSpace::World).setEase(Ease::Linear);
    h.step(15);
    EXPECT_NEAR(n->position().x, 100, 2.0f);
    EXPECT_NEAR(n->position().y, 0, 2.0f);
    h.step(15);
    EXPECT_EQ(n->position(), (Vec2{100, 100}));
    EXPECT_FALSE(tween.isActive());
}

TEST(Tween, EachEngineGetsAFreshTweenSystem) {
    // Declared outside the inner scope, so the handle outlives its engine. Ten seconds keep its
    // tween unfinished when that engine goes.
    Tween leftover;
    {
        Harness h(fixtures());
        Target t;
        leftover = Tweens::scale(t.node, 1, 10);
        h.step();
    }
    Harness h(fixtures());
    EXPECT_EQ(Tweens::runningCount(), 0u);
    Target t;
    Tweens::scale(t.node, 1, 0.1);
    h.step(6);
    EXPECT_EQ(t.node->localScale().x, 1.0f) << "the new engine's animation step runs the new tween";
}
