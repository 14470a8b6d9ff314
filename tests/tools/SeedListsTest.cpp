#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>

#include <unistd.h>

#include "engine/core/Settings.h"
#include "tests/tools/ToolsFolder.h"
#include "tools/LGHelp.h"
#include "tools/LGRegularSeeds.h"

using namespace Quorrel;

namespace {

/// Clears as the script says for a tray size; a candidate's seed is its size times 1000.
class SizeTrials : public LevelTrials {
  public:
    explicit SizeTrials(std::function<bool(int size)> clears) : clears(std::move(clears)) {}
    Texts Stored(int levelId) const override { return {"s1", "stored" + std::to_string(levelId)}; }
    // Called from several jobs at once and const, hence the mutable counter behind a lock. Size 50
    // yields the text "50" and the seed 50000.
    Candidate Generate(int levelId, int barMaxNum, int, int) const override {
        std::lock_guard lock(countLock);
        ++tried[levelId];
        return {{"s1", std::to_string(barMaxNum)}, 0, barMaxNum * 1000};
    }
    Run Measure(int, const Texts& texts, int target) const override {
        // Only texts made by `Generate` can be measured: `std::stoi` throws on a stored text such
        // as "stored10032".
        const int size = std::stoi(texts.step2);
        // Clears happen at target 5 only, with a mean of a tenth of the size; any other target
        // fails, whatever the script says.
        return target == 5 && clears(size) ? Run{true, 0, float(size) / 10} : Run{false, 0.5f, 0};
    }
    mutable std::mutex countLock;
    mutable std::map<int, int> tried;

  private:
    std::function<bool(int)> clears;
};

using SeedLists = ToolsFolder;

}  // namespace

TEST_F(SeedLists, FirstFiveClearsOrTheWholeSweep) {
    // One job and eight must write the same row, so results are kept in sweep order and not in the
    // order the jobs finish.
    for (int jobs : {1, 8}) {
        SCOPED_TRACE(jobs);
        // Gives the second pass an empty start, as the comparison below is with the whole file.
        std::filesystem::remove_all(folder);
        SizeTrials always([](int) { return true; });
        std::vector<std::string> progress;
        GeneratorRun run{&always, jobs, 3};
        run.onProgress = [&](const std::string& p) { progress.push_back(p); };
        LGRegular1::ToLevels(run, 10032, 10032);
        EXPECT_EQ(LGHelp::LoadFile("regular_1.tsv"),
                  "10032\tstored10032\t50|50000,49|49000,48|48000,47|47000,46|46000\n");
        EXPECT_EQ(progress.front(), "0%");
        // One report per accepted size, the first at 0%, since the sweep stops at the fifth clear.
        EXPECT_EQ(progress.size(), 5u);
    }
    SizeTrials never([](int) { return false; });
    std::vector<std::string> progress;
    GeneratorRun run{&never, 3, 3};
    run.onProgress = [&](const std::string& p) { progress.push_back(p); };
    LGRegular1::ToLevels(run, 10040, 10040);
    // The row for 10032 is still in the file, so only the ending is compared. A level without a
    // clear still gets a row, with an empty seed field.
    EXPECT_TRUE(LGHelp::LoadFile("regular_1.tsv").ends_with("10040\tstored10040\t\n"));
    // 43 is the number of sizes from 50 down to 8. The last report counts the 42 finished before
    // it: 42 / 43 is 97.67 %, cut to 97%.
    EXPECT_EQ(never.tried[10040], 43);
    EXPECT_EQ(progress.back(), "97%");
}

TEST_F(SeedLists, AllSeedTriesEverySizeTwiceWithinItsRange) {
    SizeTrials always([](int) { return true; });
    std::vector<std::string> progress;
    GeneratorRun run{&always, 4, 3};
    run.onProgress = [&](const std::string& p) { progress.push_back(p); };
    LGRegular2AllSeed::GeneratorAllSeed(run, 8, -1);
    const auto records = LGRegularToLevel2::LoadAllSeeds();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].LevelId, 8);
    EXPECT_EQ(records[2].LevelId, 10);
    // Sizes 15 down to 8 are eight, each tried twice, which makes 16 entries; index 1 is therefore
    // still size 15.
    ASSERT_EQ(records[0].BarMaxNumSeeds.size(), 16u);
    EXPECT_EQ(records[0].BarMaxNumSeeds[1].BarMaxNum, 15);
    EXPECT_EQ(records[0].BarMaxNumSeeds[15].BarMaxNum, 8);
    EXPECT_EQ(progress.front(), "0%");
    EXPECT_EQ(progress.back(), "87%");
}

TEST_F(SeedLists, EasiestFiveInFoundOrderOfEqualMeans) {
    FinalRegularResult2 record{7, "T", {}};
    int seed = 1;
    for (float mean : {2.4f, 1.9f, 2.0f, 1.9f, 2.2f, 1.7f})
        record.BarMaxNumSeeds.push_back({9, seed++, {mean, -1.f}});
    // Sorted by mean the seeds are 6 (1.7), 2 and 4 (both 1.9), 3 (2.0) and 5 (2.2); seed 1 at 2.4
    // is the sixth and falls out. Seed 2 stays ahead of 4 only if the sort is stable.
    EXPECT_EQ(LGRegularToLevel2::ToLevelEasy(record).ToString(), "7\tT\t9|6,9|2,9|4,9|3,9|5\n");
    // Leaves seeds 1 to 3 with means 2.4, 1.9 and 2.0: fewer than five are all kept, still easiest
    // first.
    record.BarMaxNumSeeds.resize(3);
    EXPECT_EQ(LGRegularToLevel2::ToLevelEasy(record).ToString(), "7\tT\t9|2,9|3,9|1\n");

    LGHelp::AppendToFile("6\tA\t9|1\t5:1.00|6:-1.00\n7\tB\t\n", "regular_my_6_10_seed.tsv");
    LGRegularToLevel2::ToLevels(6, 7);
    EXPECT_EQ(LGHelp::LoadFile("regular_my_6_10_result.tsv"), "6\tA\t9|1\n7\tB\t\n");
    // Level 8 has no row in the seed file, which is an error, unlike level 7, whose row merely has
    // no seeds.
    EXPECT_THROW(LGRegularToLevel2::ToLevels(8, 8), std::runtime_error);
}
