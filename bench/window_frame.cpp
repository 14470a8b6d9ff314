// One frame of a running level as the window draws it: the level of RunningLevel.h on a
// 540 × 960 screen, each frame the engine's tick and the SDL renderer bringing the picture of
// the tree up to date with SDL's software renderer in an offscreen surface; then the frames of
// a tile flying into the tray. Beside them, the CPU the real window takes while it idles on
// the home screen at 60 frames a second (SDL's dummy video driver).
//
//     window_frame [--screenshot FILE]   (FILE: the last frame drawn, as a PNG)
#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "bench/BenchMain.h"
#include "bench/RunningLevel.h"
#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/SdlApp.h"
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
/// level with a tile more in the tray, so it runs after the frames of the figure.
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
    const auto t0 = std::chrono::steady_clock::now();
    while (t.runs < 600 && b->tray.CheckMatchTileListMoving()) {
        h.step();
        ++t.runs;
    }
    t.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return t;
}

/// In a child process of its own, as the game has one engine a process: the window opened on
/// a fresh data folder, the first level's tutorial left for home, then three seconds of frames
/// at home. Returns the share of one core taken, in percent, or a negative number.
double homeIdleCpu() {
    engine::Log::setStderr(false);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    engine::Settings::mergeFile(resources / "Settings" / "build.json");
    engine::Settings::set("ntp.host", "");
    std::string folder = (std::filesystem::temp_directory_path() / "quorrel-idle-XXXXXX").string();
    if (!mkdtemp(folder.data())) return -1;
    double percent = -1;
    try {
        engine::SystemPlatform platform(folder);
        engine::Engine eng(platform, {.resources = resources});
        engine::SdlApp app(eng, platform, {.width = kWidth, .height = kHeight, .renderDriver = "software"});
        eng.start("Main");
        auto& ctrl = Quorrel::GameCtrl::Instance();
        app.run(1800,
                [&](long) { return !(Quorrel::GameStart::IsStarted && ctrl.isGaming && ctrl.canClick); });
        ctrl.Quit(false);
        if (Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI")) Quorrel::UIHelp::Close("GuideUI");
        Quorrel::UIHelp::Open("MainUI");
        app.run(120);  // the home screen's opening tweens are over
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        app.run(180);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const auto* ui = Vastrel::UI::UIManager::Instance();
        if (ui && ui->GetTopUIName().value_or("") == "MainUI") percent = 100.0 * cpu / wall;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_frame: the window did not run: %s\n", e.what());
    }
    std::filesystem::remove_all(folder);
    return percent;
}

/// homeIdleCpu() in a forked child, before this process makes an engine of its own.
double homeIdleCpuApart() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const double percent = homeIdleCpu();
        const ssize_t written = write(fds[1], &percent, sizeof percent);
        _exit(written == sizeof percent ? 0 : 1);
    }
    close(fds[1]);
    double percent = -1;
    if (pid < 0 || read(fds[0], &percent, sizeof percent) != sizeof percent) percent = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return percent;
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
    const double idle = homeIdleCpuApart();
    return bench::run(argc, argv, [&] {
        DrawnLevel* d = shared();
        if (!d->level.ready) {
            std::fprintf(stderr, "window_frame: %s\n", d->level.failure.c_str());
            return 1;
        }
        const bench::Timing t = bench::timed(600, [&](int i) { d->level.frame(i); });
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
            "window_frame: level %d, %zu tiles, %d x %d, software renderer: %.3f ms per frame drawn "
            "(target: under 2 ms); the window idling on the home screen takes %.1f%% of a core\n",
            d->level.level, d->level.tiles, kWidth, kHeight, t.msPerRun(), idle);
        bench::figure("window idle CPU, home screen", idle, "% core");
        if (flight.runs > 0)
            bench::figure("window frame, a tile flying into the tray", flight.msPerRun(), "ms");
        return bench::figure("window frame (150 tiles, 540 x 960)", t.msPerRun(), "ms", 2);
    });
}
