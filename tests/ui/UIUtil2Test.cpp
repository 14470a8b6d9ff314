/*
 * Exercises two UIUtil2 helpers on real screens opened through the shared ScreenTest fixture: one
 * reads the length of an animator's current state, the other scales a node by a sprite's height.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil2.h"

using namespace screentest;
using Quorrel::UIUtil2;

namespace {

TEST_F(ScreenTest, AnimStateLengthReadsOnlyTheCurrentStateAtOnce) {
    auto* screen = Quorrel::UIHelp::Open("AnimScreen");
    ASSERT_NE(screen, nullptr);
    auto* animator = screen->node()->get<engine::Animator>();
    // Waits until the screen accepts clicks, so its opening is over before another state is
    // played.
    h->runUntil([&] { return screen->canClick; }, 1.0);
    animator->play("Close");
    EXPECT_EQ(UIUtil2::getAnimStateLength(animator, "Close"), 0.0f)
        << "the play takes effect on the next frame";
    h->step();
    EXPECT_FLOAT_EQ(UIUtil2::getAnimStateLength(animator, "Close"), 0.15f);
    EXPECT_EQ(UIUtil2::getAnimStateLength(animator, "Open"), 0.0f) << "another state than the current one";
    EXPECT_EQ(UIUtil2::getAnimStateLength(nullptr, "Open"), 0.0f);
}

TEST_F(ScreenTest, FitHeightScalesTheTargetBySpriteHeight) {
    auto* screen = Quorrel::UIHelp::Open("ScreenA");
    ASSERT_NE(screen, nullptr);
    auto* icon = screen->node()->find("Btn")->get<engine::Image>();
    icon->sprite = "common/coin";  // 80 high
    engine::Node* target = engine::Node::create("Target", screen->node());
    target->setSizeDelta({300, 40});
    // The target is 40 high and the sprite 80, so the scale is 40 / 80 = 0.5 on both axes; the
    // target's width of 300 plays no part.
    UIUtil2::SetScaleImageSizeFitHeight(icon, target);
    EXPECT_EQ(icon->node()->size().y, 80.0f) << "the icon takes its sprite's own size";
    EXPECT_FLOAT_EQ(target->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(target->localScale().y, 0.5f);
}

}  // namespace
