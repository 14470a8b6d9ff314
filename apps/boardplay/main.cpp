// Plays one level's board and tray with the mouse, before the in-game screen exists: prints
// "won" or "tray full" when the level ends.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/content/ChapterLogic.h"
#include "board/view/TileRegion.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/FrameRun.h"
#include "engine/sdl/SdlApp.h"
#include "foundation/tables/GameTable.h"
#include "tools/BoardPlayHost.h"

namespace {

struct Args {
    int level = 0;
    bool bothStages = false;
    bool headless = false;
    std::string screenshot;
    long frames = -1;
};

void usage() {
    std::puts(
        "usage: boardplay --level N [--both-stages] [--headless] [--screenshot FILE --frames N]\n"
        "  --both-stages      plays the first stage, then the second, instead of the second alone\n"
        "  --screenshot FILE  after the frames (60 unless --frames says) writes a PNG and exits");
}

bool number(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && !*end && out >= 0;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long v = 0;
        if (arg == "--both-stages")
            a.bothStages = true;
        else if (arg == "--headless")
            a.headless = true;
        else if (arg == "--level" && i + 1 < argc && number(argv[++i], v) && v >= 1 && v < 100000)
            a.level = int(v);
        else if (arg == "--frames" && i + 1 < argc && number(argv[++i], v))
            a.frames = v;
        else if (arg == "--screenshot" && i + 1 < argc)
            a.screenshot = argv[++i];
        else
            return false;
    }
    if (!a.screenshot.empty() && a.frames < 0) a.frames = 60;
    return a.level > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        usage();
        return 2;
    }
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    engine::Settings::mergeFile(resources / "Settings" / "build.json");
    engine::SystemPlatform platform("");
    engine::Engine eng(platform, {.resources = resources});
    std::unique_ptr<engine::SdlApp> app;
    if (!args.headless) {
        app = engine::SdlApp::open(eng, platform, engine::SdlAppOptions{.title = "Quorrel board"},
                                   "boardplay", argv[0]);
        if (!app) return 1;
    }
    auto step = [&] {
        if (app)
            app->frame();
        else
            eng.tick(engine::SdlApp::kFrameTime);
    };

    Quorrel::BoardPlayHost host;
    host.bothStages = args.bothStages;
    try {
        eng.start("BoardPlay");
        auto tables = Quorrel::GameTable::ForceInit("Table");
        for (int i = 0; i < 600 && !tables.done(); ++i) step();
        if (!tables.done()) throw std::runtime_error("the tables did not load");
        tables.result();
        Quorrel::ChapterLogic chapters;
        auto level = chapters.GetMatchLevelData(args.level);
        if (!level) {
            std::fprintf(stderr, "boardplay: level %d has no row\n", args.level);
            return 1;
        }
        if (!Quorrel::TileRegion::instance) throw std::runtime_error("the scene has no board");
        Quorrel::TileRegion::instance->Begin(host, std::move(*level));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "boardplay: cannot start: %s\n", e.what());
        return 1;
    }

    // Once the level has ended the board stays a second, so the last move can be seen.
    long after = -1;
    // Headless with no frame count it plays one second.
    const bool oneSecond = !app && args.frames < 0;
    const engine::FrameRun run{
        .frames = args.frames,
        .screenshot = args.screenshot,
        // Every frame is one fixed step, so N frames are the same game time in a window as headless.
        .paced = false,
        .more = [&](long ran) {
            if (oneSecond && ran >= 60) return false;
            if (!host.ending.empty() && after < 0) {
                std::puts(host.ending.c_str());
                std::fflush(stdout);
                after = 60;
            }
            if (after == 0 && args.screenshot.empty()) return false;
            if (after > 0) --after;
            return true;
        }};
    const int code = run.run(eng, platform, app.get());
    if (!host.ending.empty() && after < 0) std::puts(host.ending.c_str());
    return code;
}
