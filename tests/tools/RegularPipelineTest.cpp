/*
 * Checks the three passes that build regular levels, with scripted trials in place of real
 * generating and play. The passes hand over through files in the tools data folder: pass one
 * writes regular_level.tsv, pass two reads it and writes regular_level2.tsv, pass three reads that
 * and writes regular_level3.tsv. Tests of a later pass write its input file themselves, then
 * compare the output lines and often the number of measurements. Results must not depend on the
 * number of jobs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include <unistd.h>

#include "engine/core/Settings.h"
#include "tests/tools/ToolsFolder.h"
#include "tools/LGHelp.h"
#include "tools/LevelGeneratorRegular.h"

using namespace Quorrel;

namespace {

/// Scripted outcomes: a candidate's step-2 text names its level, tray size and seed, and the
/// script says what each target measures for it.
class ScriptedTrials : public LevelTrials {
  public:
    using Script = std::function<Run(int levelId, int barMaxNum, int target)>;
    explicit ScriptedTrials(Script script) : script(std::move(script)) {}

    Texts Stored(int levelId) const override { return {"s1", "stored" + std::to_string(levelId)}; }
    Candidate Generate(int levelId, int barMaxNum, int seed1, int seed2) const override {
        return {
            {"s1", std::to_string(levelId) + ":" + std::to_string(barMaxNum) + ":" + std::to_string(seed1)},
            seed1,
            seed2};
    }
    Run Measure(int levelId, const Texts& texts, int target) const override {
        const auto first = texts.step2.find(':');
        // The tray size is read back out of the text: "564:59:12" gives 59, as stoi stops at the
        // second colon. A stored text has no colon and counts as size 0.
        const int size = first == std::string::npos ? 0 : std::stoi(texts.step2.substr(first + 1));
        // Held during the script call too, so one object's script runs one call at a time. Each
        // target counts apart: a candidate tried at targets 5 and 6 adds 2.
        std::lock_guard lock(countLock);
        ++measured[size];
        return script(levelId, size, target);
    }
    mutable std::mutex countLock;
    mutable std::map<int, int> measured;

  private:
    Script script;
};

LevelTrials::Run cleared(float burden) {
    return {true, 0, burden};
}
const LevelTrials::Run kNot{false, 0.37f, 0};

using RegularPipeline = ToolsFolder;

}  // namespace

TEST_F(RegularPipeline, MeasurementKeepsOnlyTheClearedTargets) {
    ScriptedTrials onlySix([](int, int, int target) { return target == 6 ? cleared(2.314f) : kNot; });
    const auto m = LevelGeneratorRegular::CanSolved(onlySix, 300, {"a", "b"});
    EXPECT_TRUE(m.canSolved);
    EXPECT_EQ(m.ratio.ToString(), "5:-1.00|6:2.31");
    // The -1.00 of the uncleared target stays out of the average; counted in, it would give (2.314
    // - 1) / 2 = 0.657.
    EXPECT_FLOAT_EQ(m.ratio.CalcAvgBurdenRatio(), 2.314f);
    EXPECT_EQ(m.log, "AIAutoPlay level:300\t5:0 37% \t6:1 burdenRatio: 2.31\t");

    ScriptedTrials never([](int, int, int) { return kNot; });
    GeneratorRun run{&never, 3, 7};
    // Both bounds are included: 300 and 301 each get a line.
    LevelGeneratorRegular::GeneratorRegularStep1(run, 300, 301);
    EXPECT_EQ(LGHelp::LoadFile("regular_level.tsv"),
              "300\tNeed Regenerate\t5:-1.00|6:-1.00\n301\tNeed Regenerate\t5:-1.00|6:-1.00\n");
}

TEST_F(RegularPipeline, PassTwoSkips563AndKeepsTheBestOfSevenValid) {
    // Only marked lines are searched again; 563 is marked but left out of the output, and 600 is
    // copied unchanged.
    LGHelp::AppendToFile(
        "563\tNeed Regenerate\t5:-1.00|6:-1.00\n564\tNeed Regenerate\t5:-1.00|6:-1.00\n"
        "600\tkept\t5:2.00|6:-1.00\n",
        "regular_level.tsv");
    for (int jobs : {1, 8}) {
        SCOPED_TRACE(jobs);
        // Per batch of three at sizes 60, 59 and 58: 2, 3 and 2 clear, the best burden at 59.
        std::map<int, int> clearsLeft = {{60, 2}, {59, 3}, {58, 2}};
        std::mutex lock;
        ScriptedTrials trials([&](int, int size, int target) {
            if (target == 6) return kNot;
            std::lock_guard guard(lock);
            // Clears go to whichever candidates of a size come first, and 2 + 3 + 2 = 7 valid ones
            // end the search at size 58.
            auto it = clearsLeft.find(size);
            if (it == clearsLeft.end() || it->second == 0) return kNot;
            --it->second;
            return cleared(size == 59 ? 3.f : 2.f);
        });
        std::filesystem::remove(folder / "regular_level2.tsv");
        LevelGeneratorRegular2::GeneratorRegularStep2({&trials, jobs, 5});
        const std::string lines = LGHelp::LoadFile("regular_level2.tsv");
        EXPECT_TRUE(lines.starts_with("564\t564:59:")) << lines;
        EXPECT_TRUE(lines.ends_with("\t5:3.00|6:-1.00\n600\tkept\t5:2.00|6:-1.00\n")) << lines;
        // The search stopped after the third batch, whatever was measured ahead.
        EXPECT_EQ(trials.measured.count(57), 0u);
        // Three candidates times two targets: the whole batch is measured, although only two of
        // its candidates clear.
        EXPECT_EQ(trials.measured[58], 6);
    }
}

TEST_F(RegularPipeline, PassTwoWritesAnUnclearableLevelMarkedAgain) {
    ScriptedTrials never([](int, int, int) { return kNot; });
    LGHelp::AppendToFile("700\tNeed Regenerate\t5:-1.00|6:-1.00\n", "regular_level.tsv");
    LevelGeneratorRegular2::GeneratorRegularStep2({&never, 4, 5});
    EXPECT_EQ(LGHelp::LoadFile("regular_level2.tsv"), "700\tNeed Regenerate\t5:-1.00|6:-1.00\n");
    int tries = 0;
    for (const auto& [size, n] : never.measured) tries += n;
    // Sizes 60 down to 8 make 53 batches of three, so 159 candidates, each measured at both
    // targets: 318 calls.
    EXPECT_EQ(tries, 159 * 2);
    EXPECT_EQ(never.measured.begin()->first, 8);
}

TEST_F(RegularPipeline, PassThreeCollectsTheClosestReTypingsWithinItsBounds) {
    LGHelp::AppendToFile(
        "300\tA\t5:5.60|6:-1.00\n400\tB\t5:2.00|6:-1.00\n10005\tC\t5:5.80|6:-1.00\n"
        "250\tNeed Regenerate\t5:-1.00|6:-1.00\n",
        "regular_level2.tsv");
    // Every candidate clears at a burden of its tray size over ten.
    ScriptedTrials all(
        [](int, int size, int target) { return target == 5 ? cleared(float(size) / 10) : kNot; });
    // -1 leaves the lower bound open, so levels up to 300 are taken. Level 250 is in range but
    // still marked, so only 300 gets a line. Its burden is 5.6, which size 56 meets exactly.
    LevelGeneratorRegular3::GeneratorRegularStep3({&all, 3, 9}, -1, 300);
    const std::string lines = LGHelp::LoadFile("regular_level3.tsv");
    // Level 300 needs 20 (sizes 60 to 41), the closest to 5.6 first, ties in found order.
    EXPECT_TRUE(lines.starts_with("300\tA\t5:5.60|6:-1.00\t56|")) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);

    std::filesystem::remove(folder / "regular_level3.tsv");
    ScriptedTrials few(
        [](int, int size, int target) { return target == 5 ? cleared(float(size) / 10) : kNot; });
    LevelGeneratorRegular3::GeneratorRegularStep3({&few, 1, 9}, 10000, -1);
    // Level 10005 is done after five sizes, 60 to 56, and among them 58 gives exactly 5.8.
    EXPECT_EQ(few.measured.size(), 5u);
    EXPECT_TRUE(LGHelp::LoadFile("regular_level3.tsv").starts_with("10005\tC\t5:5.80|6:-1.00\t58|"));

    std::filesystem::remove(folder / "regular_level3.tsv");
    ScriptedTrials never([](int, int, int) { return kNot; });
    // The last value in the braces shows in the count for size 60: 2 tries times 2 targets is 4.
    // With nothing cleared the level is still written, with an empty last column.
    LevelGeneratorRegular3::GeneratorRegularStep3({&never, 8, 9, 2}, 400, 400);
    EXPECT_EQ(LGHelp::LoadFile("regular_level3.tsv"), "400\tB\t5:2.00|6:-1.00\t\n");
    EXPECT_EQ(never.measured[60], 2 * 2);
}

namespace {

/// Clears depend on the candidate's seed, so a candidate decided out of turn shows in the lines.
class SeededTrials : public LevelTrials {
  public:
    Texts Stored(int levelId) const override { return {"s1", "stored" + std::to_string(levelId)}; }
    Candidate Generate(int, int, int seed1, int seed2) const override {
        return {{"s1", std::to_string(seed1)}, seed1, seed2};
    }
    Run Measure(int levelId, const Texts& texts, int target) const override {
        const int seed = texts.step2.starts_with("stored") ? levelId : std::stoi(texts.step2);
        // Seed 10 clears target 5 but not 6, seed 9 clears 6 but not 5, and seed 11 clears
        // neither, so outcomes vary from seed to seed.
        if ((seed + target) % 3 != 0) return kNot;
        return cleared(float(seed % 100) / 10);
    }
};

}  // namespace

TEST(LevelgenDeterminism, OneSeedGivesTheSameLinesForAnyJobs) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("levelgen-det-" + std::to_string(::getpid()));
    SeededTrials trials;
    auto runWith = [&](int jobs, uint32_t seed) {
        // Each run starts from an empty folder and the same second-pass file; pass three reads
        // that file, not what pass one writes here.
        std::filesystem::remove_all(folder);
        engine::Settings::set("tools.dataFolder", folder.string());
        LGHelp::AppendToFile("10001\tC\t5:3.00|6:-1.00\n10002\tD\t5:4.00|6:-1.00\n", "regular_level2.tsv");
        LevelGeneratorRegular::GeneratorRegularStep1({&trials, jobs, seed}, 5, 30);
        LevelGeneratorRegular3::GeneratorRegularStep3({&trials, jobs, seed});
        const std::string out =
            LGHelp::LoadFile("regular_level.tsv") + LGHelp::LoadFile("regular_level3.tsv");
        engine::Settings::remove("tools.dataFolder");
        std::filesystem::remove_all(folder);
        return out;
    };
    const std::string one = runWith(1, 11);
    EXPECT_EQ(one, runWith(8, 11));
    // Another seed must change the lines; otherwise the equality above would also hold for a seed
    // that is ignored.
    EXPECT_NE(one, runWith(8, 12));
    EXPECT_NE(one.find("10002\tD"), std::string::npos);
}
