/*
 * Instantiates a UI from the fixture resources, plays its opening animation and taps its button
 * twice: early on, when another node takes the tap, and after the state has ended, when the click
 * arrives.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using engine::testing::Harness;

TEST(DemoUi, ATapDuringTheOpenAnimationHitsTheBlockerAndOneAfterItClicks) {
    Harness h({.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources", .scene = ""});
    Node* canvas = Node::create("Canvas");
    canvas->add<Canvas>();
    Node* ui = h.engine().resources().instantiate("UI/DemoUI", canvas);
    int clicks = 0;
    h.find("DemoUI/OkBtn")->get<Button>()->onClick.add([&] { ++clicks; });
    auto* animator = ui->get<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->play("Open");
    h.step(5);
    EXPECT_EQ(h.hitTest("DemoUI/OkBtn"), h.find("DemoUI/Blocker"));
    // The tap reports a test failure of its own when another node is hit, so the macro catches it
    // and checks the message.
    EXPECT_NONFATAL_FAILURE(h.tap("DemoUI/OkBtn"), "tap DemoUI/OkBtn hit Canvas/DemoUI/Blocker");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(h.runUntil([&] { return animator->currentStateEnded(); }, 1.0));
    h.step();
    EXPECT_TRUE(h.tap("DemoUI/OkBtn"));
    EXPECT_EQ(clicks, 1);
}
