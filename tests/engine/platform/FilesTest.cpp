#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

TEST(Files, AnInterruptedWriteLeavesTheOldFileIntact) {
    Harness h({.scene = ""});
    const auto file = h.dataFolder() / "PlayerData.dat";
    ASSERT_TRUE(Files::writeAtomic(file, "old"));
    EXPECT_THROW(Files::writeAtomic(file, "new", [] { throw std::runtime_error("power cut"); }),
                 std::runtime_error);
    EXPECT_EQ(Files::read(file).value_or(""), "old");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(h.dataFolder())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
    ASSERT_TRUE(Files::writeAtomic(file, "new"));
    EXPECT_EQ(Files::read(file).value_or(""), "new");
}

TEST(Files, SafeJoinRefusesNamesThatLeaveTheFolder) {
    const std::filesystem::path base = "/data";
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "..\\x"})
        EXPECT_FALSE(Files::safeJoin(base, bad).has_value()) << bad;
    EXPECT_EQ(Files::safeJoin(base, "promo_01.png").value(), std::filesystem::path("/data/promo_01.png"));
    EXPECT_EQ(Files::safeJoin(base, "a..b").value(), std::filesystem::path("/data/a..b"));
    EXPECT_FALSE(Files::safeJoin(base, std::string_view("a\0b", 3)).has_value());
}

TEST(Culture, NumbersAreInvariantUnderACommaLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(Culture::parseDouble("4.99").value(), 4.99);
    EXPECT_FALSE(Culture::parseDouble("4,99").has_value());
    EXPECT_EQ(Culture::formatDouble(0.1), "0.1");
    EXPECT_EQ(Culture::formatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(Culture::parseInt(" -12 ").value(), -12);
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) GTEST_SKIP() << "no comma-decimal locale installed; checked under the C locale only";
}

TEST(Culture, EnGbMonthNames) {
    const char* expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Culture::monthAbbreviation(m), expected[m - 1]);
    EXPECT_EQ(Culture::monthName(9), "September");
    EXPECT_EQ(Culture::monthAbbreviation(13), "");
}

TEST(UnseededRandomSource, SeededRunsRepeatAndStayInRange) {
    UnseededRandom::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(UnseededRandom::range(0, 7));
    UnseededRandom::seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(UnseededRandom::range(0, 7));
    EXPECT_EQ(a, b);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 7);
    EXPECT_EQ(UnseededRandom::range(3, 3), 3) << "an empty range gives its start";
}

TEST(SettingsLayers, OverridesWinAndTypedReadsConvert) {
    Harness h({.settings = {{"store", "Amazon"}, {"net.timeout", "8"}},
               .resources = QUORREL_TESTS_DIR "/engine/fixtures/resources",
               .scene = ""});
    EXPECT_EQ(Settings::getString("test.key"), "fixture");
    EXPECT_EQ(Settings::getString("store"), "Amazon");
    EXPECT_EQ(Settings::getInt("net.timeout"), 8);
    EXPECT_EQ(Settings::getString("absent", "dflt"), "dflt");
}
