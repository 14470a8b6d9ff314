#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(Settings, OverridesWinAndTypedReadsConvert) {
    Harness h({.settings = {{"store", "Amazon"}, {"net.timeout", "8"}},
               .resources = QUORREL_TESTS_DIR "/engine/fixtures/resources",
               .scene = ""});
    EXPECT_EQ(Settings::getString("test.key"), "fixture");
    EXPECT_EQ(Settings::getString("store"), "Amazon");
    EXPECT_EQ(Settings::getInt("net.timeout"), 8);
    EXPECT_EQ(Settings::getString("absent", "dflt"), "dflt");
}
