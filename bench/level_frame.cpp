// One frame of a running level, headless (see RunningLevel.h). A frame is the engine's whole
// tick (input, timers, tweens, animators, layout) and the hit test a tap would make.
#include <cstdio>

#include "bench/BenchMain.h"
#include "bench/RunningLevel.h"

namespace {

bench::RunningLevel* shared() {
    static bench::RunningLevel level;
    return &level;
}

void BM_LevelFrame(benchmark::State& state) {
    bench::RunningLevel* l = shared();
    if (!l->ready) {
        state.SkipWithError(l->failure.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) l->frame(i++);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        bench::RunningLevel* l = shared();
        if (!l->ready) {
            std::fprintf(stderr, "level_frame: %s\n", l->failure.c_str());
            return 1;
        }
        const bench::Timing t = bench::timed(3000, [&](int i) { l->frame(i); });
        std::printf(
            "level_frame: level %d, %zu tiles on the board, 3 in the tray: %.4f ms per frame "
            "(target: under 0.1 ms)\n",
            l->level, l->tiles, t.msPerRun());
        return bench::figure("level frame (150 tiles, 3 in the tray)", t.msPerRun(), "ms", 0.1);
    });
}
