// The game: opens the first scene and runs the frame loop, in a window or headless.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "apps/common/BuildSettings.h"
#include "apps/common/CommandLine.h"
#include "apps/quorrel/GMWindow.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/FrameRun.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DebugGui.h"
#include "foundation/app/CheckStart.h"
#include "foundation/app/GameStart.h"
#include "foundation/app/ProbeStart.h"
#include "foundation/data/StorageHelp.h"

namespace {

// What the command line chose, preset to what holds when an option is absent. An empty string or
// path means the option was not given, and a negative `frames` means no count was asked for.
struct Args {
    std::string data;
    std::string store;
    std::vector<std::string> settings;
    std::filesystem::path screenshot;
    long frames = -1;
    int width = 540, height = 960;
    bool headless = false;
    bool debug = false;
    bool levelCheck = false;
    engine::SdlAppOptions::Renderer renderer = engine::SdlAppOptions::Renderer::Auto;
    std::string probe;
};

const char* const kUsage =
    "usage: quorrel [--headless] [--frames N] [--data DIR] [--store GP|Amazon|Apple]\n"
    "               [--settings FILE]... [--debug] [--level-check] [--window WxH] [--screenshot FILE]\n"
    "               [--renderer software|accelerated|auto] [--probe AdMngTest|NativeUtilTest|Test2]\n"
    "  --screenshot FILE  after the frames (60 unless --frames says) writes a PNG and exits\n"
    "  --level-check      the level-check window instead of the game (P writes a reference picture)\n"
    "  --renderer R       what the window draws with (auto: software where the accelerated\n"
    "                     renderer is a rasteriser on the processor)\n"
    "  --probe NAME       a scene holding only that developer probe instead of the game\n";

// Below this the letter-boxed portrait screen is too small to tell tiles apart; above it no
// display shows the window whole.
constexpr int kMinWindow = 200, kMaxWindow = 8192;

// "auto" has no case of its own: it reaches the last return, as would any other word.
engine::SdlAppOptions::Renderer rendererNamed(const std::string& name) {
    using Renderer = engine::SdlAppOptions::Renderer;
    if (name == "software") return Renderer::Software;
    if (name == "accelerated") return Renderer::Accelerated;
    return Renderer::Auto;
}

// The program's exit code when the line ends it here; `a` holds what was read.
std::optional<int> parse(Quorrel::CommandLine& line, Args& a) {
    // The first callback handles one argument and pulls that option's value, if it takes one, from
    // `line`. The second settles what depends on several options together.
    return line.readAll(
        [&](const std::string& arg) {
            if (arg == "--headless")
                a.headless = true;
            else if (arg == "--debug")
                a.debug = true;
            else if (arg == "--level-check")
                a.levelCheck = true;
            else if (arg == "--probe")
                a.probe = line.choice({"AdMngTest", "NativeUtilTest", "Test2"});
            else if (arg == "--data")
                a.data = line.text("a folder for the saved progress");
            else if (arg == "--store")
                a.store = line.choice({"GP", "Amazon", "Apple"});
            else if (arg == "--settings")
                a.settings.push_back(line.text("a JSON file of settings"));
            else if (arg == "--screenshot")
                a.screenshot = line.outputFile("a file name for the PNG");
            else if (arg == "--window")
                std::tie(a.width, a.height) = line.size(kMinWindow, kMaxWindow);
            else if (arg == "--frames")
                a.frames = line.integer(1);
            else if (arg == "--renderer")
                a.renderer = rendererNamed(line.choice({"software", "accelerated", "auto"}));
            else
                line.unknown();
        },
        [&] {
            // The two options may come in either order, so this cannot be decided while reading
            // one of them. --screenshot alone turns -1 into 60, --screenshot with --frames 10
            // keeps 10, and without a screenshot -1 stays.
            if (!a.screenshot.empty() && a.frames < 0) a.frames = 60;
        });
}

}  // namespace

// The order of the steps matters: settings first, then the platform, the engine, the window and
// last the scene, each built on the ones before. The locals are destroyed in reverse, so the
// window goes before the engine and platform it was opened with.
int main(int argc, char** argv) {
    Quorrel::CommandLine line("quorrel", kUsage, argc, argv);
    Args args;
    // Tests whether there is an exit code, not its value, so a code of 0 ends the program too.
    if (const auto exit = parse(line, args)) return *exit;
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    if (const auto exit = Quorrel::loadBuildSettings(line, args.settings)) return *exit;
    // Set after the settings files are loaded, so that --store has the last word over a "store"
    // value in them.
    if (!args.store.empty()) engine::Settings::set("store", args.store);

    engine::SystemPlatform platform(args.data);
    // A problem with the data folder ends the run here, before an engine exists and a scene could
    // touch the records.
    if (const auto problem = Vastrel::Data::StorageHelp::KeyFitsNoRecord(platform.dataFolder()))
        return line.fail(*problem);
    engine::Engine eng(platform, {.resources = resources});
    // Stays null in a headless run, and the frame run below is then handed a null window.
    std::unique_ptr<engine::SdlApp> app;
    if (!args.headless) {
        // The font callback holds `args` by reference; `args` is declared earlier in main and so
        // outlives the window. It takes the requested height, 960 unless --window says otherwise.
        app = engine::SdlApp::open(
            eng, platform,
            engine::SdlAppOptions{.width = args.width,
                                  .height = args.height,
                                  .debugGui = args.debug,
                                  .guiFonts = [&] { Quorrel::addGMFonts(static_cast<float>(args.height)); },
                                  .renderer = args.renderer},
            "quorrel", argv[0]);
        // Only a window that failed to open gets here with null, since headless runs skip this
        // block.
        if (!app) return 1;
    }
    // The level check never gets this overlay, even with --debug.
    if (args.debug && !args.levelCheck) engine::DebugGui::onGui(Quorrel::drawGMWindow);
    // The level check's P key keeps the board in view as a reference picture.
    if (args.levelCheck)
        platform.captureToFile = [](const std::filesystem::path& file) {
            // A failed render gives no image, and the capture then returns false without writing a
            // file.
            const auto image = engine::SdlRenderer::renderOffscreen();
            return image && engine::SdlRenderer::writePng(*image, file);
        };
    // Stored before the start so that the name is in place when the probe scene opens; empty
    // without --probe.
    Quorrel::ProbeStart::SceneProbe = args.probe;
    try {
        // A probe wins over the level check: --probe Test2 --level-check opens the probe scene.
        // With neither option the game's main scene opens.
        eng.start(!args.probe.empty() ? Quorrel::ProbeStart::SceneName
                  : args.levelCheck   ? Quorrel::CheckStart::SceneName
                                      : Quorrel::GameStart::MainSceneName);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot start: ") + e.what());
        return 1;
    }
    const engine::FrameRun run{
        .frames = args.frames, .screenshot = args.screenshot, .width = args.width, .height = args.height};
    const int code = run.run(eng, platform, app.get());
    // With a screenshot asked for, a non-zero code is reported as a failed write and line.fail
    // supplies the exit code. Otherwise the run's own code is passed on.
    if (code != 0 && !args.screenshot.empty())
        return line.fail("could not write the screenshot " + args.screenshot.string());
    return code;
}
