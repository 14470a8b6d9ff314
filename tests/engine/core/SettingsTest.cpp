/*
 * Checks how Settings values given to the Harness override the loaded ones and how typed reads
 * convert or fall back.
 */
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

TEST(Settings, AWholeNumberReadBeyondItsRangeGivesTheFallback) {
    Harness h({.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources", .scene = ""});
    // The double 9223372036854775808.0 is 2^63, one past the largest long long, so it gives the
    // fallback. The smallest long long still fits and is written as a subtraction because its
    // digits alone overflow. Fractions are cut towards zero: -2.9 gives -2, not -3.
    const std::pair<nlohmann::json, long long> cases[] = {
        {1e300, -1},
        {-1e300, -1},
        {9223372036854775808.0, -1},
        {18446744073709551615ULL, -1},
        {-9223372036854775807LL - 1, -9223372036854775807LL - 1},
        {2.9, 2},
        {-2.9, -2},
    };
    for (const auto& [value, expected] : cases) {
        Settings::set("n", value);
        EXPECT_EQ(Settings::getInt("n", -1), expected) << value.dump();
    }
}
