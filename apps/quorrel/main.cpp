// The game: opens the first scene and runs the frame loop, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {

struct Args {
    std::string data;
    std::string store;
    std::string settings;
    std::string screenshot;
    long frames = -1;
    bool headless = false;
};

void usage() {
    std::puts(
        "usage: quorrel [--headless] [--frames N] [--data DIR] [--store GP|Amazon|Apple]\n"
        "               [--settings FILE] [--screenshot FILE]");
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
        else if (arg == "--data" && value(a.data)) {
        } else if (arg == "--store" && value(a.store)) {
        } else if (arg == "--settings" && value(a.settings)) {
        } else if (arg == "--screenshot" && value(a.screenshot)) {
        } else if (arg == "--frames" && value(v)) {
            char* end = nullptr;
            a.frames = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || a.frames < 0) return false;
        } else {
            return false;
        }
    }
    return true;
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
    try {
        eng.start("Main");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("cannot start: ") + e.what());
        return 1;
    }
    if (!args.headless) engine::Log::warning("no window front end in this build; running headless");
    const double frame = 1.0 / 60.0;
    for (long n = 0; args.frames < 0 || n < args.frames; ++n) {
        eng.tick(frame);
        if (eng.quitRequested()) break;
        if (args.frames < 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}
