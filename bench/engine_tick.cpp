// One engine frame with 2,000 active nodes, 200 updating components and 100 waiting coroutines.
#include <cstdio>

#include "bench/BenchMain.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

namespace {

// Measures one engine step over a fixed scene twice: under Google Benchmark, then as the mean of
// 5,000 steps, whose figure decides the exit code. Each measurement builds its own Scene outside
// the timed part.
class Spinner : public engine::Component {
  public:
    void update() override { node()->setLocalRotation(node()->localRotation() + 1.0f); }
};

engine::Task<void> waiter(int* resumed) {
    for (;;) {
        // The counter starts at 0 and only rises, so the condition already holds when first
        // tested; the delay below is what spaces out the rounds.
        co_await engine::waitUntil([resumed] { return *resumed >= 0; });
        ++*resumed;
        co_await engine::delay(0.25);
    }
}

struct Scene {
    // Declared first so that it is destroyed last, after the coroutines in tasks, which also point
    // at resumed.
    engine::testing::Harness h{{.scene = ""}};
    int resumed = 0;
    std::vector<engine::Task<void>> tasks;
    Scene();
};

Scene::Scene() {
    std::vector<engine::Node*> parents;
    for (int i = 0; i < 20; ++i) parents.push_back(engine::Node::create("Group" + std::to_string(i)));
    for (int i = 0; i < 2000 - 20; ++i) {
        // The 20 groups count towards the 2,000 nodes. Node 45 goes under group 5, and the 200
        // spinners spread out ten to a group.
        engine::Node* n = engine::Node::create("Node" + std::to_string(i), parents[i % parents.size()]);
        if (i < 200) n->add<Spinner>();
    }
    for (int i = 0; i < 100; ++i) tasks.push_back(waiter(&resumed));
}

void BM_EngineTick(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.h.step();
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        Scene scene;
        const bench::Timing t = bench::timed(5000, [&](int) { scene.h.step(); });
        std::printf("engine_tick: %.4f ms per frame (target: under 0.3 ms)\n", t.msPerRun());
        return bench::figure("engine tick", t.msPerRun(), "ms", 0.3);
    });
}
