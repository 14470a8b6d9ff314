// Plays one level's board and tray with the mouse, or watches the solver play it, before the
// in-game screen exists: prints "won" or "tray full" when the level ends.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "apps/common/CommandLine.h"
#include "board/content/ChapterLogic.h"
#include "board/solver/AISolver.h"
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
    bool solver = false;
    std::filesystem::path screenshot;
    long frames = -1;
};

const char* const kUsage =
    "usage: boardplay --level N [--both-stages] [--solver] [--headless] [--screenshot FILE --frames N]\n"
    "  --both-stages      plays the first stage, then the second, instead of the second alone\n"
    "  --solver           the solver taps a tile once a second, with the animations a tap plays\n"
    "  --screenshot FILE  after the frames (60 unless --frames says) writes a PNG and exits\n";

// The tables are not loaded yet when the line is read, and past the last authored level the
// levels repeat the endless cycle, so any level up to this has a board.
constexpr long kMaxLevel = 99999;

// The program's exit code when the line ends it here; `a` holds what was read.
std::optional<int> parse(Quorrel::CommandLine& line, Args& a) {
    return line.readAll(
        [&](const std::string& arg) {
            if (arg == "--both-stages")
                a.bothStages = true;
            else if (arg == "--solver")
                a.solver = true;
            else if (arg == "--headless")
                a.headless = true;
            else if (arg == "--level")
                a.level = static_cast<int>(line.integer(1, kMaxLevel));
            else if (arg == "--frames")
                a.frames = line.integer(1);
            else if (arg == "--screenshot")
                a.screenshot = line.outputFile("a file name for the PNG");
            else
                line.unknown();
        },
        [&] {
            if (a.level == 0)
                throw Quorrel::CommandLine::Error("--level is required: the level to play, from 1 to " +
                                                  std::to_string(kMaxLevel));
            if (!a.screenshot.empty() && a.frames < 0) a.frames = 60;
        });
}

// The solver's tap on the running board, as a player's: the tray animates what it takes.
void solverTap() {
    Quorrel::LevelBoard* board =
        Quorrel::TileRegion::instance ? Quorrel::TileRegion::instance->level() : nullptr;
    if (!board) return;
    Quorrel::AISolver solver(*board);
    if (solver.IsFinish()) return;
    constexpr int kTargetTrayFill = 6;
    if (const auto tile = solver.Solve(kTargetTrayFill))
        board->OnSelectCard(*tile->MatchTile);
    else
        engine::Log::info("!!!Could not find solution");
}

}  // namespace

int main(int argc, char** argv) {
    Quorrel::CommandLine line("boardplay", kUsage, argc, argv);
    Args args;
    if (const auto exit = parse(line, args)) return *exit;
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
    const bool windowed = app != nullptr;
    const engine::FrameRun run{.frames = args.frames,
                               .screenshot = args.screenshot,
                               // Every frame is one fixed step, so N frames are the same game time in a
                               // window as headless; the window shows them at 60 a second, as the game does.
                               .paced = windowed,
                               .fixedStep = true,
                               .more = [&](long ran) {
                                   if (oneSecond && ran >= 60) return false;
                                   if (args.solver && host.ending.empty() && ran % 60 == 59) solverTap();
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
    if (code != 0 && !args.screenshot.empty())
        return line.fail("could not write the screenshot " + args.screenshot.string());
    return code;
}
