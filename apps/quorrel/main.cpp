// The game: opens the first scene and runs the frame loop, in a window or headless.
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/FrameRun.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/DebugGui.h"

namespace {

struct Args {
    std::string data;
    std::string store;
    std::string settings;
    std::string screenshot;
    long frames = -1;
    int width = 540, height = 960;
    bool headless = false;
    bool debug = false;
};

void usage() {
    std::puts(
        "usage: quorrel [--headless] [--frames N] [--data DIR] [--store GP|Amazon|Apple]\n"
        "               [--settings FILE] [--debug] [--window WxH] [--screenshot FILE]\n"
        "  --screenshot FILE  after the frames (60 unless --frames says) writes a PNG and exits");
}

bool parseSize(const std::string& v, int& w, int& h) {
    const size_t x = v.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long lw = std::strtol(v.c_str(), &end, 10);
    if (end != v.c_str() + x) return false;
    const long lh = std::strtol(v.c_str() + x + 1, &end, 10);
    if (*end || lw < 64 || lh < 64 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless")
            a.headless = true;
        else if (arg == "--debug")
            a.debug = true;
        else if (arg == "--data" && value(a.data)) {
        } else if (arg == "--store" && value(a.store)) {
            if (a.store != "GP" && a.store != "Amazon" && a.store != "Apple") return false;
        } else if (arg == "--settings" && value(a.settings)) {
        } else if (arg == "--screenshot" && value(a.screenshot)) {
        } else if (arg == "--window" && value(v)) {
            if (!parseSize(v, a.width, a.height)) return false;
        } else if (arg == "--frames" && value(v)) {
            char* end = nullptr;
            a.frames = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || a.frames < 0) return false;
        } else {
            return false;
        }
    }
    if (!a.screenshot.empty() && a.frames < 0) a.frames = 60;
    return true;
}

// The overlay's first panel; the game's own debug pages come later.
void debugPanel() {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted("onGui() hook");
    ImGui::Text("%.0f fps", static_cast<double>(ImGui::GetIO().Framerate));
    ImGui::End();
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
    if (!args.settings.empty() && !engine::Settings::mergeFile(args.settings)) return 2;
    if (!args.store.empty()) engine::Settings::set("store", args.store);

    engine::SystemPlatform platform(args.data);
    engine::Engine eng(platform, {.resources = resources});
    std::unique_ptr<engine::SdlApp> app;
    if (!args.headless) {
        app = engine::SdlApp::open(
            eng, platform,
            engine::SdlAppOptions{.width = args.width, .height = args.height, .debugGui = args.debug},
            "quorrel", argv[0]);
        if (!app) return 1;
    }
    if (args.debug) engine::DebugGui::onGui(debugPanel);
    try {
        eng.start("Main");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot start: ") + e.what());
        return 1;
    }
    const engine::FrameRun run{
        .frames = args.frames, .screenshot = args.screenshot, .width = args.width, .height = args.height};
    return run.run(eng, platform, app.get());
}
