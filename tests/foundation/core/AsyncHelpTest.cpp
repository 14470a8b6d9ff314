/*
 * Checks which clock the waiting helpers follow and how long they wait. Delay runs on scaled game
 * time while TavoTimer ignores the time scale, and PlayAnim first measures the state it starts and
 * then waits for its length. The tests count frames at 60 a second.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "foundation/core/AnimUtil.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/TavoTimer.h"

using engine::testing::Harness;
using Vastrel::AsyncHelp;

namespace {

// An empty scene name starts without the game's scene; the animator test swaps in the fixture
// resources.
engine::testing::HarnessOptions bare(const char* resources = QUORREL_RESOURCES_DIR) {
    engine::testing::HarnessOptions o;
    o.scene = "";
    o.resources = resources;
    return o;
}

}  // namespace

TEST(AsyncHelpTest, DelayFreezesAtTimeScaleZeroWhileTimersRun) {
    Harness h(bare());
    auto d = AsyncHelp::Delay(0.1f);
    bool timer = false;
    Vastrel::TavoTimer::RegisterOnceTime(0.1f, [&] { timer = true; });
    engine::Time::setTimeScale(0);
    // Half a second of frames, well past the timer's 0.1, adds nothing to the delay.
    h.step(30);
    EXPECT_TRUE(timer);
    EXPECT_FALSE(d.done());
    engine::Time::setTimeScale(1);
    // Seven frames are about 0.117 seconds, just over the delay.
    h.step(7);
    EXPECT_TRUE(d.done());
}

TEST(AsyncHelpTest, PlayAnimMeasuresTheStateAndWaitsItsLength) {
    Harness h(bare(QUORREL_TESTS_DIR "/engine/fixtures/resources"));
    engine::Node* n = engine::Node::create("Anim");
    auto* animator = n->add<engine::Animator>();
    animator->setController("Anim/DemoUI");

    struct Case {
        const char* name;
        double speed;
        int framesAtMost;  // frames until the wait ends
        int framesAtLeast;
    };
    // 0.3 seconds are 18 frames, and measuring takes a few more.
    for (const Case& c : {Case{"speed 1 waits 0.3 s", 1, 22, 19}, Case{"speed 0 only measures", 0, 2, 2}}) {
        animator->setSpeed(c.speed);
        auto wait = AsyncHelp::PlayAnim(animator, "Open", true);
        int frames = 0;
        // The cap turns a wait that never ends into a failure instead of a hang.
        while (!wait.done() && frames < 100) {
            h.step();
            ++frames;
        }
        EXPECT_LE(frames, c.framesAtMost) << c.name;
        EXPECT_GE(frames, c.framesAtLeast) << c.name;
    }
    auto length = Vastrel::AnimUtil::GetStateLength(animator, "Pulse");
    h.step(2);
    ASSERT_TRUE(length.done());
    EXPECT_FLOAT_EQ(length.result(), 0.0f) << "a state that is not current gives 0";
}
