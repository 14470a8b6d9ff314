#include "apps/devtools/ProbeCommand.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "engine/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/app/ProbeStart.h"

namespace Quorrel {

namespace {

/// A fresh folder under the system's temporary one, removed when the run ends.
class RunFolder {
  public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-probe-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    std::filesystem::path path;
};

// The short start reads the tables and the records; far longer means it is stuck.
constexpr double kStartSeconds = 30;

}  // namespace

void ProbeCommand::List() {
    for (const ProbeCatalog::Entry& entry : ProbeCatalog::Entries())
        std::cout << ProbeCatalog::Form(entry) << "\n";
}

int ProbeCommand::Run(const ProbeCatalog::Entry& entry, const std::vector<std::string>& args,
                      double boundSeconds) {
    RunFolder folder;
    if (folder.path.empty()) {
        std::cerr << "devtools probe: cannot make a data folder for the run\n";
        return 1;
    }
    engine::SystemPlatform platform(folder.path);
    engine::Engine eng(platform, {.resources = QUORREL_RESOURCES_DIR});
    ProbeStart::WithRegistry = !entry.name.starts_with("GameNetworkTest.");
    eng.start(ProbeStart::SceneName);
    // Frames follow the real clock: the probes' waits and timers are real time, and the
    // transport moves on in each frame's service step.
    auto last = std::chrono::steady_clock::now();
    const auto step = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        eng.tick(std::chrono::duration<double>(now - last).count());
        last = now;
    };
    const auto startBy = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (!ProbeStart::IsStarted && std::chrono::steady_clock::now() < startBy) step();
    if (!ProbeStart::IsStarted) {
        std::cerr << "devtools probe: the headless game did not start\n";
        return 1;
    }
    const auto sink = [](const engine::LogEntry& line) {
        if (line.level == engine::LogLevel::Info)
            std::cout << line.message << "\n";
        else
            std::cerr << (line.level == engine::LogLevel::Warning ? "[warning] " : "[error] ") << line.message
                      << "\n";
    };
    const std::string error = ProbeRun::Run(entry, args, step, sink, boundSeconds);
    std::cout.flush();
    if (error.empty()) return 0;
    std::cerr << "devtools probe: " << entry.name << ": " << error << "\n";
    return 1;
}

}  // namespace Quorrel
