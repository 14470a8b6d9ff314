/*
 * Checks the text lines that hold the level generator's results: ratio pairs, results with one
 * pair or several seeds, daily seed lines, and the helper that appends lines to a file. Most tests
 * compare the exact text, and several read it back as well, since a changed separator or digit
 * would make stored lines unreadable. In a ratio pair, -1 stands for a missing value. The last two
 * tests change state of the whole process, the locale and a setting, and put it back themselves.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/GeneratorRecords.h"
#include "tools/LGHelp.h"

using Quorrel::DCResult;
using Quorrel::DCResult2;
using Quorrel::ExpectedBar56BurdenRatio;
using Quorrel::FinalRegularResult2;
using Quorrel::LGHelp;
using Quorrel::RegularResult;

TEST(GeneratorRecords, RatioPairsRoundTripThroughTheirText) {
    struct Case {
        float r5, r6;
        const char* text;
        float back5, back6;
    };
    // The text keeps two decimals, so 2.467 is written as 2.47 and reads back as 2.47, not as the
    // value it started from. A missing ratio is written out as -1.00 and not left empty.
    const Case cases[] = {{2.467f, -1.f, "5:2.47|6:-1.00", 2.47f, -1.f},
                          {-1.f, -1.f, "5:-1.00|6:-1.00", -1.f, -1.f},
                          {2.f, 3.f, "5:2.00|6:3.00", 2.f, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpectedBar56BurdenRatio r{c.r5, c.r6};
        EXPECT_EQ(r.ToString(), c.text);
        const auto back = ExpectedBar56BurdenRatio::Parse(c.text);
        EXPECT_FLOAT_EQ(back.BurdenRatio5, c.back5);
        EXPECT_FLOAT_EQ(back.BurdenRatio6, c.back6);
    }
    // The prefixes are skipped by length, not compared.
    const auto odd = ExpectedBar56BurdenRatio::Parse("x:1.50|y:2.00");
    EXPECT_FLOAT_EQ(odd.BurdenRatio5, 1.5f);
    EXPECT_FLOAT_EQ(odd.BurdenRatio6, 2.f);
}

TEST(GeneratorRecords, MeansIgnoreMissingValuesAndSortNaNLast) {
    // With one value missing, the mean is the other value, 2.467, and not (2.467 - 1) / 2. With
    // both present it is (2 + 3) / 2 = 2.5. A default pair has neither, which gives NaN.
    EXPECT_FLOAT_EQ((ExpectedBar56BurdenRatio{2.467f, -1.f}).CalcAvgBurdenRatio(), 2.467f);
    EXPECT_FLOAT_EQ((ExpectedBar56BurdenRatio{2.f, 3.f}).CalcAvgBurdenRatio(), 2.5f);
    EXPECT_TRUE(std::isnan(ExpectedBar56BurdenRatio{}.CalcAvgBurdenRatio()));

    FinalRegularResult2 r;
    // The means are NaN, 2, NaN, 2 and 1.5 for seeds 1 to 5. Equal means keep their order, 2
    // before 4, and so do the two without a mean, 1 before 3. NaN compares false with every
    // number, so a plain less-than can't sort it last.
    r.BarMaxNumSeeds = {{1, 1, {-1.f, -1.f}},
                        {2, 2, {2.f, -1.f}},
                        {3, 3, {-1.f, -1.f}},
                        {4, 4, {1.f, 3.f}},
                        {5, 5, {1.5f, -1.f}}};
    r.SortBarMaxNumSeeds();
    std::vector<int> seeds;
    for (const auto& item : r.BarMaxNumSeeds) seeds.push_back(item.Seed);
    EXPECT_EQ(seeds, (std::vector<int>{5, 2, 4, 1, 3}));
}

TEST(GeneratorRecords, ResultLinesReadBack) {
    // Tabs part the fields, so the ^ and | inside the content come through unchanged. ToString
    // ends the line with a newline that the parsed text didn't have.
    const RegularResult r = RegularResult::Parse("600\tT^1|S\t5:2.10|6:-1.00");
    EXPECT_EQ(r.LevelId, 600);
    EXPECT_EQ(r.Content, "T^1|S");
    EXPECT_EQ(r.ToString(), "600\tT^1|S\t5:2.10|6:-1.00\n");

    // An empty third field means no seeds, and the tab before it is still written.
    const auto none = FinalRegularResult2::Parse("7\tT\t");
    EXPECT_TRUE(none.BarMaxNumSeeds.empty());
    EXPECT_EQ(none.ToString(), "7\tT\t\n");
    // After id and content, the fields come in twos: BarMaxNum|Seed, then the ratio pair for that
    // seed.
    const std::string two = "7\tT\t12|5\t5:2.10|6:2.30\t9|8\t5:1.90|6:-1.00";
    const auto parsed = FinalRegularResult2::Parse(two);
    ASSERT_EQ(parsed.BarMaxNumSeeds.size(), 2u);
    EXPECT_EQ(parsed.BarMaxNumSeeds[0].BarMaxNum, 12);
    EXPECT_EQ(parsed.BarMaxNumSeeds[1].Seed, 8);
    EXPECT_EQ(parsed.ToString(), two + "\n");
}

TEST(GeneratorRecords, MalformedLinesAreRefused) {
    // In turn: an empty line, an id that is no number, no ratio field, a ratio without digits, a
    // missing second ratio, and a second ratio that is no number.
    for (const char* line : {"", "abc\tT\t5:1|6:1", "1\tT", "1\tT\t5:", "1\tT\t5:1.0", "1\tT\t5:1.0|6:z"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(RegularResult::Parse(line), std::invalid_argument);
    }
    // The first line ends after a seed field with no ratios behind it. The second has a 12 without
    // its |seed.
    EXPECT_THROW(FinalRegularResult2::Parse("7\tT\t12|5"), std::invalid_argument);
    EXPECT_THROW(FinalRegularResult2::Parse("7\tT\t12\t5:1.00|6:1.00"), std::invalid_argument);
}

TEST(GeneratorRecords, RecordSeedFillsTheSlotWithinTolerance) {
    DCResult r;
    r.LevelId = 30;
    r.Content = "C";
    // 1.5 is near none of the three slots, so nothing is stored and no error is raised. Below,
    // 2.5004 is near enough to fill the second slot, and 3 fills the third.
    r.RecordSeed(1.5f, 20, 99);
    EXPECT_EQ(r.ToString(), "30\tC\t0|0\t0|0\t0|0\n");
    r.RecordSeed(2.5004f, 20, 99);
    r.RecordSeed(3.f, 9, 7);
    EXPECT_EQ(r.ToString(), "30\tC\t0|0\t20|99\t9|7\n");
}

TEST(GeneratorRecords, DailySeedLineOrdersByBurdenAndWarnsBelowThree) {
    engine::Log::setMemoryCapacity(100);
    const char* warning = "AIAutoPlay DCResult2 ConvertToResultString 解<3";
    DCResult2 r{30, "C", {{1, 1, 1.80f}, {12, 5551, 1.62f}, {9, 801, 1.75f}}};
    engine::Log::clearMemory();
    // The entries are ordered 1.62, 1.75, 1.80 in the text only. Items keeps its own order, so its
    // first entry is still 1.80 afterwards.
    EXPECT_EQ(r.ConvertToResultString(), "30\t12|5551|1.62$9|801|1.75$1|1|1.80\n");
    EXPECT_EQ(engine::Log::count(warning), 0u);
    EXPECT_EQ(r.Items[0].BurdenRatio, 1.80f);
    // Removes the 1.75 entry, the last one in Items. Two remain, one too few to avoid the warning.
    r.Items.pop_back();
    EXPECT_EQ(r.ConvertToResultString(), "30\t12|5551|1.62$1|1|1.80\n");
    EXPECT_EQ(engine::Log::count(warning), 1u);
}

TEST(GeneratorRecords, RatiosUseAPointWhateverTheLocale) {
    // Copied into a string, because the next setlocale call may overwrite the text that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // German writes a comma as the decimal sign. Formatting or reading that followed the locale
    // would give "2,47" or stop at the point.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const std::string text = ExpectedBar56BurdenRatio{2.467f, 1.f}.ToString();
    const float back = ExpectedBar56BurdenRatio::Parse("5:2.47|6:1.00").BurdenRatio5;
    // The old locale returns before the skip and the checks, so no way out of this test leaves the
    // German one to later tests.
    std::setlocale(LC_ALL, before.c_str());
    if (!switched) GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(text, "5:2.47|6:1.00");
    EXPECT_FLOAT_EQ(back, 2.47f);
}

TEST(GeneratorRecords, AppendsMakeTheFolderAndKeepEarlierLines) {
    // The process id keeps runs at the same time apart. Neither "a" nor "b" exists yet, so the
    // first append has to make both.
    const auto folder =
        std::filesystem::temp_directory_path() / ("lg-" + std::to_string(::getpid())) / "a" / "b";
    std::filesystem::remove_all(folder.parent_path().parent_path());
    engine::Settings::set("tools.dataFolder", folder.string());
    LGHelp::AppendToFile("1\n", "x.tsv");
    LGHelp::AppendToFile("2\n", "x.tsv");
    EXPECT_EQ(LGHelp::LoadFile("x.tsv"), "1\n2\n");
    EXPECT_THROW(LGHelp::LoadFile("missing.tsv"), std::runtime_error);
    // Removed so that later tests don't write into a folder that is about to be deleted.
    engine::Settings::remove("tools.dataFolder");
    std::filesystem::remove_all(folder.parent_path().parent_path());
}
