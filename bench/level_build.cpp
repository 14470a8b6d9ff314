// Building a level from its table row, as a level start does: the stage texts parsed, the type
// pool drawn, the event tiles spawned, then the board laid out and its cover links made.
#include <cstdio>
#include <cstdlib>

#include "bench/BenchMain.h"
#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/model/BoardHost.h"
#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/LevelValidator.h"

namespace {

struct Content {
    Quorrel::LevelValidator tables;
    Quorrel::FixedLevelEventStatus events{true, true};
    int level = 0;
    int tiles = 0;
    Content();
};

int tileCount(const Quorrel::MatchLevelData& d) {
    int n = 0;
    for (const Quorrel::LevelStep* s : {&d.Step1, &d.Step2}) {
        for (const auto& l : s->UpList) n += int(l.AllTiles.size());
        for (const auto& st : s->DownList) n += int(st.AllTiles.size());
    }
    return n;
}

Content::Content() {
    engine::Settings::mergeFile(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
    tables.LoadResources(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Table" / "0");
    // The shipped level nearest to 150 tiles over both stages, the size the target is set for.
    Quorrel::ChapterLogic logic(tables.levels, tables.infinity, tables.tiles);
    for (int id = 1; id <= logic.GetNormalTableLastLevel(); ++id) {
        const auto d = logic.GetMatchLevelData(id);
        if (!d) continue;
        const int n = tileCount(*d);
        if (level == 0 || std::abs(n - 150) < std::abs(tiles - 150)) {
            level = id;
            tiles = n;
        }
    }
}

/// Both stages built, as a level played stage by stage needs them.
struct BothStages : Quorrel::BoardHost {
    bool IsOnlyLevel2() const override { return false; }
};

/// One build; returns the tiles on the board so the work cannot be dropped.
size_t build(const Content& c, Quorrel::ChapterLogic& logic) {
    auto data = logic.GetMatchLevelData(c.level);
    BothStages host;
    Quorrel::LevelBoard board(host);
    board.Begin(std::move(*data));
    return board.tiles().size();
}

Content& content() {
    static Content c;
    return c;
}

void BM_LevelBuild(benchmark::State& state) {
    Content& c = content();
    Quorrel::ChapterLogic logic(c.tables.levels, c.tables.infinity, c.tables.tiles);
    logic.setEventStatus(&c.events);
    for (auto _ : state) benchmark::DoNotOptimize(build(c, logic));
    state.counters["tiles"] = c.tiles;
    state.counters["level"] = c.level;
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setStderr(false);
    return bench::run(argc, argv, [] {
        Content& c = content();
        Quorrel::ChapterLogic logic(c.tables.levels, c.tables.infinity, c.tables.tiles);
        logic.setEventStatus(&c.events);
        size_t sink = 0;
        const bench::Timing t = bench::timed(2000, [&](int) { sink += build(c, logic); });
        std::printf(
            "level_build: %.4f ms per build of level %d, %d tiles (target: under 0.5 ms for 150 tiles)%s\n",
            t.msPerRun(), c.level, c.tiles, sink ? "" : " (nothing built)");
        return bench::figure("level build (150 tiles)", t.msPerRun(), "ms", 0.5);
    });
}
