// The frames of a running level as the window draws them with SDL's software renderer, in an
// offscreen surface laid out as a window's: the level of RunningLevel.h on a 540 × 960 screen,
// each frame the engine's tick and the renderer bringing the picture up to date. Three figures:
// the level drawn whole (as after an expose, or on a renderer that keeps no pixels), the frames
// of a tile flying into the tray, and a frame in which nothing changes.
//
//     window_frame [--screenshot FILE]   (FILE: the last frame drawn, as a PNG)
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "bench/BenchMain.h"
#include "bench/RunningLevel.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

/// The level drawn every frame by a renderer that lives as long as the level.
struct DrawnLevel {
    bench::RunningLevel level{kWidth, kHeight};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* soft = nullptr;
    std::unique_ptr<engine::SdlRenderer> tree;
    int hook = 0;

    DrawnLevel() {
        if (!level.ready) return;
        // The pixels of a window's framebuffer, as SDL's X11 and dummy drivers give it.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!soft) {
            level.failure = std::string("no software renderer: ") + SDL_GetError();
            level.ready = false;
            return;
        }
        tree = std::make_unique<engine::SdlRenderer>(soft);
        hook = level.h->engine().addHook(engine::Engine::Phase::Render, [this] { tree->draw(); });
        // The textures of the board's sprites and texts are made once, as in the window.
        for (int i = 0; i < 30; ++i) level.frame(i);
    }
    ~DrawnLevel() {
        if (hook) level.h->engine().removeHook(hook);
        tree.reset();
        if (soft) SDL_DestroyRenderer(soft);
        if (surface) SDL_FreeSurface(surface);
    }
    DrawnLevel(const DrawnLevel&) = delete;
    DrawnLevel& operator=(const DrawnLevel&) = delete;
};

DrawnLevel* shared() {
    static DrawnLevel drawn;
    return &drawn;
}

void BM_WindowFrame(benchmark::State& state) {
    DrawnLevel* d = shared();
    if (!d->level.ready) {
        state.SkipWithError(d->level.failure.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) d->level.frame(i++);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);

/// The frames of one tile flying from the board into the tray, timed from the tap's second
/// frame until the tray holds still (the tap's own two frames are not timed). Leaves the
/// level with a tile more in the tray, so it runs after the frames of the figures. Every
/// figure is the process's processor time: the machine may be busy with more than this.
bench::Timing flightFrames(DrawnLevel& d) {
    bench::Harness& h = *d.level.h;
    Quorrel::LevelBoard* b = bench::board();
    if (!b) return {};
    std::set<int> inTray;
    for (const Quorrel::BoardTile* t : b->tray.MatchTileList) inTray.insert(t->Type);
    const Quorrel::BoardTile* pick = nullptr;
    for (const Quorrel::BoardTile* t : b->board.UpTiles)
        if (inTray.count(t->Type) && bench::tappable(t, h)) {
            pick = t;
            break;
        }
    if (!pick || !h.tap(bench::tileView(pick, h)->path())) return {};
    bench::Timing t;
    const std::clock_t t0 = std::clock();
    while (t.runs < 600 && b->tray.CheckMatchTileListMoving()) {
        h.step();
        ++t.runs;
    }
    t.ms = 1000.0 * double(std::clock() - t0) / CLOCKS_PER_SEC;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // The screenshot is ours; every other argument is Google Benchmark's.
    std::filesystem::path screenshot;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return bench::run(argc, argv, [&] {
        DrawnLevel* d = shared();
        if (!d->level.ready) {
            std::fprintf(stderr, "window_frame: %s\n", d->level.failure.c_str());
            return 1;
        }
        const bench::Timing whole = bench::cpuTimed(300, [&](int i) {
            d->tree->invalidate();
            d->level.frame(i);
        });
        const bench::Timing unchanged = bench::cpuTimed(600, [&](int i) { d->level.frame(i); });
        if (!screenshot.empty()) {
            const auto image = engine::SdlRenderer::readPixels(d->soft);
            if (!image || !engine::SdlRenderer::writePng(*image, screenshot))
                std::fprintf(stderr, "window_frame: could not write %s\n", screenshot.c_str());
        }
        const bench::Timing flight = flightFrames(*d);
        if (flight.runs > 0)
            std::printf("window_frame: while a tile flies into the tray: %.3f ms per frame over %d frames\n",
                        flight.msPerRun(), flight.runs);
        else
            std::fprintf(stderr, "window_frame: no tile flew into the tray\n");
        std::printf(
            "window_frame: level %d, %zu tiles, %d x %d, software renderer: %.3f ms per frame drawn whole "
            "(target: under 4 ms), %.3f ms per frame in which nothing changes\n",
            d->level.level, d->level.tiles, kWidth, kHeight, whole.msPerRun(), unchanged.msPerRun());
        int code =
            bench::figure("window frame drawn whole (150 tiles, 540 x 960)", whole.msPerRun(), "ms", 4);
        if (flight.runs > 0)
            code |= bench::figure("window frame, a tile flying into the tray", flight.msPerRun(), "ms");
        else
            code = 1;
        return code |
               bench::figure("window frame, nothing changed (150 tiles)", unchanged.msPerRun(), "ms", 2);
    });
}
