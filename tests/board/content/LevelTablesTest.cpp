/*
 * Checks the id and tile lookups of tables built from plain text, and that their rows can be
 * changed in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/board/content/LevelTablesFixture.h"

using boardtest::LevelTables;

TEST(LevelTables, LastIdsAndTileLookups) {
    // The larger id comes first, so LastId cannot simply report the row written last.
    LevelTables t("5\t\t\t0\t\t\t0\t0\t\t\t0\t\n2\t\t\t0\t\t\t0\t0\t\t\t0\t\n", "");
    EXPECT_EQ(t.levels.LastId(), 5);
    EXPECT_EQ(t.infinity.LastId(), 0);
    EXPECT_EQ(t.tiles.LastUnlockLevel(), 21);
    std::vector<int> ids;
    // Level 11 unlocks its own tier as well as the one below; ids 9 and 10 wait for 21.
    for (const auto* row : t.tiles.GetUnlockedElements(11)) ids.push_back(row->Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Rows stay writable: the re-typing writes stage texts into them.
    t.levels.GetElement(2)->Step2Content = "0^0^0^1";
    EXPECT_EQ(t.levels.GetElement(2)->Step2Content, "0^0^0^1");
}
