// One UI frame: a screen of 300 widgets with 50 running tweens and 5 animators; layout, a hit
// test and the animation step.
#include <cstdio>

#include "bench/BenchMain.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace {

// Builds one populated canvas and measures what a frame on it costs, both as a Google Benchmark
// loop and as a fixed run of 2000 frames that yields the reported figure. Both build their own
// Screen before timing starts, so the set-up cost stays out of the result. Each timed frame then
// sets one cell's size, steps the harness and casts a ray.
struct Screen {
    // Declared first so that the engine is up before the constructor body creates nodes and
    // instantiates from its resources.
    engine::testing::Harness h{{.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources", .scene = ""}};
    std::vector<engine::Node*> movers;
    engine::Node* grid;
    Screen();
    void keepTweensRunning();
};

Screen::Screen() {
    engine::Node* canvas = engine::Node::create("Canvas");
    canvas->add<engine::Canvas>();
    grid = engine::Node::create("Grid", canvas);
    grid->setSizeDelta({1000, 1800});
    auto* layout = grid->add<engine::GridLayoutGroup>();
    layout->cellSize = {90, 60};
    // Each cell carries an Image and its label a Text, so 150 cells give the 300 widgets; every
    // third cell, 50 in all, is also a Button.
    for (int i = 0; i < 150; ++i) {
        engine::Node* cell = engine::Node::create("Cell", grid);
        cell->add<engine::Image>();
        if (i % 3 == 0) cell->add<engine::Button>();
        engine::Node* label = engine::Node::create("Label", cell);
        label->add<engine::Text>()->setText("Cell " + std::to_string(i));
        if (i < 50) movers.push_back(label);
    }
    for (int i = 0; i < 5; ++i) {
        engine::Node* ui = h.engine().resources().instantiate("UI/DemoUI", canvas);
        ui->get<engine::Animator>()->play("Pulse");
    }
    // Must follow the cell loop, which fills movers.
    keepTweensRunning();
}

void Screen::keepTweensRunning() {
    for (engine::Node* n : movers)
        if (!engine::Tweens::kill(n)) engine::Tweens::move(n, {10, 10}, 1000.0);
}

void BM_UiFrame(benchmark::State& state) {
    Screen s;
    int i = 0;
    for (auto _ : state) {
        // The index wraps at the 150 cells built above: frame 150 is back at cell 0.
        s.grid->child(i++ % 150)->setSizeDelta({90, 60});  // something changes every frame
        s.h.step();
        benchmark::DoNotOptimize(engine::UiTree::raycast({0.5f, 0.5f}));
    }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        Screen s;
        const bench::Timing t = bench::timed(2000, [&](int i) {
            s.grid->child(i % 150)->setSizeDelta({90, 60});
            s.h.step();
            // Nothing reads the hit, so without this the compiler could drop the work of finding
            // it.
            benchmark::DoNotOptimize(engine::UiTree::raycast({0.5f, 0.5f}));
        });
        std::printf("ui_frame: %.4f ms per frame (target: under 0.2 ms)\n", t.msPerRun());
        return bench::figure("UI frame (300 widgets)", t.msPerRun(), "ms", 0.2);
    });
}
