// Every shipped level played on the board model by the greedy picker, the stack rule on at the
// difficulty a new player's level start gives, content and model built each time.
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/BenchMain.h"
#include "board/content/ChapterLogic.h"
#include "board/content/LevelDiffData.h"
#include "board/model/LevelDiffRule.h"
#include "engine/core/Log.h"
#include "tools/GreedyPicker.h"
#include "tools/LevelValidator.h"

namespace {

struct Shipped {
    Quorrel::LevelValidator tables;
    std::optional<Quorrel::ChapterLogic> chapter;
    std::vector<float> difficulty;
    int last = 0;

    Shipped() {
        engine::Log::setEnabled(false);
        tables.LoadPlain(QUORREL_TESTS_DIR "/../data/tables");
        chapter.emplace(tables.levels, tables.infinity, tables.tiles);
        last = chapter->GetNormalTableLastLevel();
        const Quorrel::LevelDiffData newPlayer;
        for (int id = 1; id <= last; ++id)
            difficulty.push_back(Quorrel::LevelDiffRule::DownTileDifficulty(
                chapter->GetLevelElement(id)->DownTileDiff, newPlayer));
    }

    bool play(int id) {
        const auto level = chapter->GetMatchLevelData(id);
        return Quorrel::GreedyPicker::Play(*level, true, difficulty[id - 1]).won;
    }
};

void BM_LevelPlay(benchmark::State& state) {
    Shipped shipped;
    int id = 0;
    for (auto _ : state) benchmark::DoNotOptimize(shipped.play(id++ % shipped.last + 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        Shipped shipped;
        int won = 0;
        // Fifty rounds of every level in order.
        const bench::Timing t =
            bench::cpuTimed(50 * shipped.last, [&](int i) { won += shipped.play(i % shipped.last + 1); });
        std::printf(
            "level_play: %.4f ms of CPU per level, %.0f levels per second, %d of %d won "
            "(target: under 5 ms)\n",
            t.msPerRun(), t.perSecond(), won, t.runs);
        return bench::figure("level played headless (CPU)", t.msPerRun(), "ms", 5);
    });
}
