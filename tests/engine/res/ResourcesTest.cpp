#include <gtest/gtest.h>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

TEST(Resources, TextSpritesAndClips) {
    Harness h(fixtures());
    auto& res = h.engine().resources();
    EXPECT_TRUE(res.text("Settings/build").has_value());
    EXPECT_FALSE(res.text("../../res/ResourcesTest.cpp").has_value()) << "paths never leave the folder";
    const SpriteDef* pill = res.sprite("Common/pill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->kind, SpriteDef::Kind::Rounded);
    EXPECT_FLOAT_EQ(pill->color.b, 0.8f);
    EXPECT_EQ(res.sprite("Common/none"), nullptr);
    auto clip = res.audioClip("Audio/Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, 1.25);
    EXPECT_EQ(clip->name, "click");

    auto pending = res.textAsync("Settings/build");
    EXPECT_FALSE(pending.done()) << "asynchronous loads complete on a later frame";
    h.step();
    ASSERT_TRUE(pending.done());
    EXPECT_TRUE(pending.result().has_value());
}
