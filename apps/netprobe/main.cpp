// The network probe: sends one route to the game server and prints the decrypted reply.
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "apps/common/BuildSettings.h"
#include "apps/common/CommandLine.h"
#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/JsonMapper.h"
#include "online/GameNetwork.h"

namespace {

// An empty route means none was given, which parse refuses. The request stays as text and is
// parsed again when it is sent.
struct Args {
    std::string route;
    std::string request = "{}";
    std::string settings;
    bool release = false;
};

const char* const kUsage =
    "usage: netprobe [--settings FILE] [--release] ROUTE [JSON]\n"
    "  ROUTE      a game-server route, such as Activity/getBothActivitiesInfo\n"
    "  JSON       the request object, {} when left out\n"
    "  --settings a JSON file of settings laid over the build's (addresses, net.caFile)\n"
    "  --release  the release server, without the debug certificate handler\n";

// The longest time-out of any route; net.timeoutCapSeconds shortens it.
constexpr int kTimeoutSeconds = 30;

std::optional<int> parse(Quorrel::CommandLine& line, Args& a) {
    // Counts the arguments without a leading "--": the first is the route, the second the JSON,
    // and a third falls through to unknown().
    int positional = 0;
    return line.readAll(
        [&](const std::string& arg) {
            if (arg == "--settings") {
                a.settings = line.text("a JSON file of settings");
            } else if (arg == "--release") {
                a.release = true;
            } else if (!arg.starts_with("--") && positional == 0) {
                a.route = arg;
                ++positional;
            } else if (!arg.starts_with("--") && positional == 1) {
                // With exceptions turned off, malformed text yields a value that is not an object.
                // Broken JSON and valid JSON of another kind, such as [1], therefore end in the
                // same error.
                const auto json = Vastrel::Data::Json::parse(arg, nullptr, false);
                if (!json.is_object())
                    throw Quorrel::CommandLine::Error("JSON " + arg + ": expected a JSON object");
                a.request = arg;
                ++positional;
            } else {
                line.unknown();
            }
        },
        [&] {
            // Also catches an empty string passed as the route, which counts as a positional
            // argument but leaves the field empty.
            if (a.route.empty()) throw Quorrel::CommandLine::Error("expected a ROUTE");
        });
}

}  // namespace

int main(int argc, char** argv) {
    Quorrel::CommandLine line("netprobe", kUsage, argc, argv);
    Args args;
    if (const auto exit = parse(line, args)) return *exit;
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    if (const auto exit = Quorrel::loadBuildSettings(line, args.settings)) return *exit;
    // Set before the engine and the network are first used, so the request goes out under the
    // chosen mode.
    Vastrel::AppConfig::debugMode = !args.release;

    engine::SystemPlatform platform;
    // Built on platform, which is declared first and so is destroyed after it.
    engine::Engine eng(platform, {.resources = resources});
    auto& network = Quorrel::GameNetwork::Instance().network;
    // This parse may throw on bad text, but the request is either the default {} or text that
    // parse() has already accepted.
    auto reply = network.Send(args.route, Vastrel::Data::Json::parse(args.request), kTimeoutSeconds);
    // The transport moves on in the frame's service step; the probe steps frames until it ends.
    auto last = std::chrono::steady_clock::now();
    while (!reply.done()) {
        // Gives up the processor between frames instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        // The step is the time measured, not the 5 ms asked for: a sleep that takes 7 ms gives a
        // tick of about 0.007 s, so engine time keeps up with real time.
        eng.tick(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    try {
        // A request that failed throws here rather than in the loop, which ends on success and
        // failure alike. The catch turns it into a message and an exit code.
        std::cout << reply.result() << "\n";
    } catch (const std::exception& e) {
        return line.fail(e.what());
    }
    return 0;
}
