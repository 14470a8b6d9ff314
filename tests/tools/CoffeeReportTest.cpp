/*
 * Pins the level count report byte for byte: the UTF-8 mark, the heading, the cells in rows of
 * five and the closing sum and average. Text builds the report from one optional count per level,
 * and Write puts a text on disk and tells whether that worked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/CoffeeReport.h"

namespace {

using Quorrel::CoffeeReport;

// Levels start at 1, so the entry at index 0 is the count of level 1.
std::vector<std::optional<int>> counts(int levels, int (*count)(int)) {
    std::vector<std::optional<int>> c;
    for (int n = 1; n <= levels; ++n) c.emplace_back(count(n));
    return c;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(CoffeeReport, FiveLevelsALineThenTwoLineEndsAndTheSum) {
    const std::string full = CoffeeReport::Text(counts(150, [](int) { return 3; }));
    EXPECT_EQ(full.rfind("\xEF\xBB\xBFLevel\tcount\n1\t3\t\t2\t3\t\t3\t3\t\t4\t3\t\t5\t3\n6\t3\t\t", 0), 0u);
    EXPECT_TRUE(endsWith(full, "\n146\t3\t\t147\t3\t\t148\t3\t\t149\t3\t\t150\t3\n\n\nSum:450\tAverage:3\n"));
    // The heading, 150 / 5 = 30 rows, the two extra line ends and the sum line.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 1 + 30 + 2 + 1);

    // The counts run 1, 2, 3, 0 and add up to 6 per four levels: 38 * 6 = 228, and 228 / 152 =
    // 1.5. The unfinished last row keeps its trailing tabs and has no line end of its own.
    const std::string partial = CoffeeReport::Text(counts(152, [](int n) { return n % 4; }));
    EXPECT_TRUE(endsWith(partial, "\t\t150\t2\n151\t3\t\t152\t0\t\t\n\nSum:228\tAverage:1.5\n"));
}

TEST(CoffeeReport, MissingRowsWriteNothingButCountInTheAverage) {
    // Level 2 leaves no gap in the row, yet the sum 4 is divided by 3 levels and not by 2.
    EXPECT_EQ(CoffeeReport::Text({1, std::nullopt, 3}),
              "\xEF\xBB\xBFLevel\tcount\n1\t1\t\t3\t3\t\t\n\nSum:4\tAverage:1.3333334\n");
    // No levels at all means 0 / 0, printed as NaN.
    EXPECT_EQ(CoffeeReport::Text({}), "\xEF\xBB\xBFLevel\tcount\n\n\nSum:0\tAverage:NaN\n");
}

TEST(CoffeeReport, WritesTheFileWhole) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("coffee-report-test-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream old(file);
        // The old content is longer than the new, so a write that did not cut the file would leave
        // x's after abc.
        old << std::string(500, 'x');
    }
    ASSERT_TRUE(CoffeeReport::Write(file, "abc"));
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "abc");
    std::filesystem::remove(file);
    // The file was just removed, so the folders of this path do not exist and the write must
    // report failure.
    EXPECT_FALSE(CoffeeReport::Write(file / "no-folder" / "x.txt", "abc"));
}

}  // namespace
