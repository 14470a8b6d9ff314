/*
 * Checks that an atomic write either replaces a file or leaves it untouched, and that joining a
 * name to a folder cannot lead outside it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(Files, AnInterruptedWriteLeavesTheOldFileIntact) {
    Harness h({.scene = ""});
    const auto file = h.dataFolder() / "PlayerData.dat";
    ASSERT_TRUE(Files::writeAtomic(file, "old"));
    // The callback runs before the new content replaces the old, so throwing there imitates a
    // crash in mid-write.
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
    // Backslashes are refused too, even where the system treats them as ordinary characters.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "..\\x"})
        EXPECT_FALSE(Files::safeJoin(base, bad).has_value()) << bad;
    EXPECT_EQ(Files::safeJoin(base, "promo_01.png").value(), std::filesystem::path("/data/promo_01.png"));
    EXPECT_EQ(Files::safeJoin(base, "a..b").value(), std::filesystem::path("/data/a..b"));
    // The length keeps the zero byte; cut off there, the name would be a plain "a".
    EXPECT_FALSE(Files::safeJoin(base, std::string_view("a\0b", 3)).has_value());
}
