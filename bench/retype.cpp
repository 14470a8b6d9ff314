// Re-typing one 150-tile stage with seven stacks from a stored pair, the level build included.
#include <cstdio>
#include <string>

#include "bench/BenchMain.h"
#include "board/content/ChapterLogic.h"
#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelGenerator.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

namespace {

/// Three layers of free tiles (48, 35 and 25) and seven stacks of six: 150 tiles, ten labels
/// of fifteen tiles each.
std::string bigStage() {
    // One counter numbers the free tiles and then the stack tiles, so the labels run on from the
    // last layer into the first stack and come out even over the whole stage.
    std::string free, stacks;
    int n = 0;
    auto label = [&] { return std::to_string(n++ % 10); };
    const int sizes[][2] = {{8, 6}, {7, 5}, {5, 5}};
    // Each entry is layer^x^y^label. Tiles of a layer stand two units apart and each layer is
    // shifted by one: the third tile of layer 1's first row is the 51st dealt and becomes
    // "1^5^1^0".
    for (int layer = 0; layer < 3; ++layer)
        for (int y = 0; y < sizes[layer][1]; ++y)
            for (int x = 0; x < sizes[layer][0]; ++x)
                free += (free.empty() ? "" : "&") + std::to_string(layer) + "^" +
                        std::to_string(layer + 2 * x) + "^" + std::to_string(layer + 2 * y) + "^" + label();
    // The first stack starts at count 108 and reads "0^14^8%9%0%1%2%3^1". Free tiles reach y 10 at
    // most, so the stacks at y 14 share no position with them.
    for (int s = 0; s < 7; ++s) {
        std::string types;
        for (int i = 0; i < 6; ++i) types += (i ? "%" : "") + label();
        stacks += (s ? "&" : "") + std::to_string(2 * s) + "^14^" + types + "^1";
    }
    return free + "|" + stacks;
}

// Members are built in this order: the harness comes first and goes last, and the chapter logic
// needs the three tables declared before it. They are still empty then; the constructor body fills
// them.
struct Tables {
    engine::testing::Harness h{{.scene = ""}};
    Quorrel::LevelTable levels{"Level"};
    Quorrel::InfinityLevelTable infinity{"InfinityLevel"};
    Quorrel::TileTable tiles{"Tile"};
    Quorrel::ChapterLogic chapter{levels, infinity, tiles};

    Tables() {
        engine::Log::setEnabled(false);
        // The first step is only three tiles of label 0, so nearly all the content is the second
        // step. The header literal breaks inside a column name, and the compiler joins the pieces.
        levels.CreatePlainTable(
            "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\tStep2AdInterva"
            "l\t"
            "Step2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n1\t0^0^0^0&0^2^0^0&0^4^0^0\t\t0\t" +
            bigStage() + "\t7|123\t0\t0\t1-3\t0.5\t2\t\n");
        infinity.CreatePlainTable("Id\tStep1Idx\tStep2Idx\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\n");
        std::string rows = "Id\tUnlockLevel\tColorId\n";
        for (int id = 1; id <= 10; ++id)
            rows += std::to_string(id) + "\t1\t" + std::to_string(id % 3 + 1) + "\n";
        tiles.CreatePlainTable(rows);
    }

    /// What a level start does for the stage: read its stored pair, build, re-type.
    std::string retype() {
        // Parsing is part of the measured work. front() needs at least one stored pair, which the
        // row above supplies.
        const auto pair =
            Quorrel::LevelBySeed::ParseBarMaxNumSeedArrStr(levels.GetElement(1)->Step2Seed).front();
        Quorrel::LevelGenerator generator;
        return generator.GenerateStep2(chapter, 1, pair.BarMaxNum, pair.Seed).first;
    }
};

void BM_Retype(benchmark::State& state) {
    Tables tables;
    for (auto _ : state) benchmark::DoNotOptimize(tables.retype());
}
BENCHMARK(BM_Retype)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        // Built once outside the timed call, so filling the tables does not count.
        Tables tables;
        const bench::Timing t = bench::timed(2000, [&](int) { benchmark::DoNotOptimize(tables.retype()); });
        std::printf("retype: %.4f ms per 150-tile stage, %.0f stages per second (target: under 1 ms)\n",
                    t.msPerRun(), t.perSecond());
        return bench::figure("retype (150-tile stage)", t.msPerRun(), "ms", 1);
    });
}
