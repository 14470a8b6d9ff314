#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>

#include "tests/tools/ToolsFolder.h"
#include "tools/LGHelp.h"
#include "tools/LevelGeneratorDC.h"

using namespace Quorrel;

namespace {

/// Burdens by tray size (none: not cleared); a candidate's stage-1 seed is its size times 1000.
class BurdenTrials : public LevelTrials {
  public:
    explicit BurdenTrials(std::function<std::optional<float>(int size)> burden) : burden(std::move(burden)) {}
    Texts Stored(int levelId) const override { return {"C" + std::to_string(levelId), "s2"}; }
    Candidate Generate(int, int barMaxNum, int, int) const override {
        return {{"s1", std::to_string(barMaxNum)}, barMaxNum * 1000, 0};
    }
    Run Measure(int, const Texts& texts, int) const override {
        const int size = std::stoi(texts.step2);
        std::lock_guard lock(countLock);
        ++measured[size];
        const auto b = burden(size);
        return b ? Run{true, 0, *b} : Run{false, 0.5f, 0};
    }
    mutable std::mutex countLock;
    mutable std::map<int, int> measured;

  private:
    std::function<std::optional<float>(int)> burden;
};

using DailyGenerators = ToolsFolder;

}  // namespace

TEST_F(DailyGenerators, ContentSearchHitsCountsAndSizeSteps) {
    BurdenTrials hits([](int size) -> std::optional<float> {
        return size == 9 ? 1.95f : size == 10 ? 2.59f : 3.f;
    });
    EXPECT_EQ(LevelGeneratorDC::GeneratorDCLevel({&hits, 1, 1}, 41).ToString(),
              "41\tC41\t9|9000\t10|10000\t11|11000\n");

    struct Case {
        float burden;
        int triesAt9;
        int nextSize;
    };
    // Around the first target 2.0: 1.8 counts two, 2.2 is repeated up to the bound, 1.6 and 1.4
    // move the size on by 2 and 5.
    for (const Case& c : {Case{1.8f, 3, 10}, Case{2.2f, 5, 10}, Case{1.6f, 1, 11}, Case{1.4f, 1, 14}}) {
        for (int jobs : {1, 4}) {
            SCOPED_TRACE(::testing::Message() << c.burden << " on " << jobs << " jobs");
            BurdenTrials trials([&](int size) -> std::optional<float> {
                if (size > 20) return 2.f;
                return c.burden;
            });
            GeneratorRun run{&trials, jobs, 1};
            run.maxRepeats = 5;
            const auto r = LevelGeneratorDC::GeneratorDCLevel(run, 41);
            // Tries measured ahead and dropped show only in the counts of one job.
            if (jobs == 1) {
                EXPECT_EQ(trials.measured[9], c.triesAt9);
                EXPECT_EQ(trials.measured.upper_bound(9)->first, c.nextSize);
            }
            // The first size past 20 hits the target whatever the jobs.
            EXPECT_EQ(r.BarMaxNum2, c.burden == 1.4f ? 24 : 21);
            EXPECT_EQ(r.Seed2, r.BarMaxNum2 * 1000);
        }
    }

    BurdenTrials never([](int) { return std::nullopt; });
    LevelGeneratorDC::GenerateDCContent({&never, 3, 1}, 42, -1);
    EXPECT_EQ(LGHelp::LoadFile("dc_level_seed.tsv"), "42\tC42\t0|0\t0|0\t0|0\n43\tC43\t0|0\t0|0\t0|0\n");
}

TEST_F(DailyGenerators, NoClearsStopAfterSixSizes) {
    BurdenTrials never([](int) { return std::nullopt; });
    LevelGeneratorDC::GeneratorDCLevel({&never, 1, 1}, 41);
    int misses = 0;
    for (const auto& [size, n] : never.measured) misses += n;
    EXPECT_EQ(misses, 36);
    EXPECT_EQ(never.measured.rbegin()->first, 14);
}

TEST_F(DailyGenerators, SeedSearchSweepsUntilEnoughHits) {
    // 1.6 is a hit and 1.59 is not; ten hits end the first sweep, nine restart it.
    for (int hitsPerSweep : {10, 9}) {
        SCOPED_TRACE(hitsPerSweep);
        BurdenTrials trials([&](int size) -> std::optional<float> {
            if (size < 9 + hitsPerSweep) return 1.6f;
            return 1.59f;
        });
        const auto r = LevelGeneratorDC::GeneratorDCLevel2({&trials, 1, 1}, 30);
        EXPECT_EQ(r.Items.size(), hitsPerSweep == 10 ? 10u : 18u);
        EXPECT_EQ(trials.measured[9], hitsPerSweep == 10 ? 1 : 2);
    }
    // 31 misses in a row end the search with 11 hits and restart it with 10.
    for (int hits : {11, 10}) {
        SCOPED_TRACE(hits);
        BurdenTrials trials([&](int size) -> std::optional<float> {
            if (size < 9 + hits) return 2.f;
            return std::nullopt;
        });
        GeneratorRun run{&trials, 1, 1};
        run.maxSweeps = 2;
        const auto r = LevelGeneratorDC::GeneratorDCLevel2(run, 30);
        EXPECT_EQ(r.Items.size(), hits == 11 ? 11u : 20u);
        EXPECT_EQ(trials.measured[9 + hits + 30], hits == 11 ? 1 : 2);
        EXPECT_EQ(trials.measured.count(9 + hits + 31), 0u);
    }
    BurdenTrials all([](int) { return 1.7f; });
    LevelGeneratorDC::GeneratorDCSeed({&all, 8, 1}, -1, -1);
    const std::string lines = LGHelp::LoadFile("dc_level_seed3.tsv");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 15);
    EXPECT_EQ(lines.find("40\t"), std::string::npos);
}
