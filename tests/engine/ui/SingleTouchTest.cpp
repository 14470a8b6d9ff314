/*
 * Pushes raw pointer events through the platform and counts the clicks that reach one button, with
 * multi-touch off and then on. Events are queued by finger and followed by a step.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "tests/engine/ui/UiTestHelpers.h"

using engine::InputEvent;
using engine::Node;
using engine::testing::Harness;

namespace {

/// One button on a canvas, with multi-touch off as the in-game screen has it.
class SingleTouch : public ::testing::Test {
  protected:
    void SetUp() override {
        Node* canvas = Node::create("Canvas");
        canvas->add<engine::Canvas>();
        button = uitest::box("TileBtn", canvas, {300, 120});
        button->add<engine::Button>()->onClick.add([this] { ++clicks; });
        // Set after the harness exists and again for each test, since the last test in the fixture
        // turns it on.
        engine::Input::setMultiTouchEnabled(false);
        h.step();
    }

    void finger(InputEvent::Kind kind, int id, engine::Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.x = at.x;
        e.y = at.y;
        h.platform().pushInput(e);
    }
    // Down and up go in separate frames, so the button sees a press and then a release.
    void fingerTap(int id) {
        const engine::Vec2 at = h.screenCenter(button);
        finger(InputEvent::Kind::PointerDown, id, at);
        h.step();
        finger(InputEvent::Kind::PointerUp, id, at);
        h.step();
    }

    Harness h{uitest::bare()};
    Node* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(SingleTouch, AFingerOfAnyIdTapsWhenItIsTheOnlyOne) {
    // Counting from `before` keeps one failing id from failing those after it.
    for (int id : {1, 2, 0, 7}) {
        const int before = clicks;
        fingerTap(id);
        EXPECT_EQ(clicks, before + 1) << "finger " << id;
    }
}

TEST_F(SingleTouch, OtherPointersAreIgnoredUntilTheFirstIsLifted) {
    h.touches(1);  // a finger resting away from the button
    ASSERT_TRUE(h.tap("Canvas/TileBtn"));
    fingerTap(1);
    // Both taps land on the button, as the assertion shows, yet neither clicks while the resting
    // finger holds the screen.
    EXPECT_EQ(clicks, 0);
    h.touches(0);
    ASSERT_TRUE(h.tap("Canvas/TileBtn"));
    fingerTap(1);
    EXPECT_EQ(clicks, 2);

    // The routed finger keeps its press while a second one comes and goes.
    const engine::Vec2 at = h.screenCenter(button);
    finger(InputEvent::Kind::PointerDown, 1, at);
    h.step();
    fingerTap(2);
    // Finger 2 has gone down and up on the same button by now, without a click and without taking
    // over finger 1's press.
    EXPECT_EQ(engine::EventSystem::current().pressedBy(1), button);
    finger(InputEvent::Kind::PointerUp, 1, at);
    h.step();
    // Only finger 1's release adds to the earlier two.
    EXPECT_EQ(clicks, 3);
}

TEST_F(SingleTouch, WithMultiTouchOnEveryFingerIsRouted) {
    engine::Input::setMultiTouchEnabled(true);
    h.touches(1);
    ASSERT_TRUE(h.tap("Canvas/TileBtn"));
    fingerTap(1);
    // One click from the harness tap and one from finger 1, although another finger is still
    // resting.
    EXPECT_EQ(clicks, 2);
}
