// Pass 1 of the regular level generator over 400 levels (the shipped rows, then the infinity
// rows cycled) on 8 measuring threads, timed against its goal of under a minute. The game's own
// pass plays one level at a time with its waits and takes about an hour.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "apps/devtools/TableTrials.h"
#include "bench/BenchFigure.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/LGHelp.h"
#include "tools/LevelGeneratorRegular.h"

int main() {
    constexpr int kLevels = 400, kJobs = 8;
    constexpr double kGoalSeconds = 60;
    engine::Log::setStderr(false);
    // The table key is a build setting.
    engine::Settings::mergeFile(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
    const auto folder =
        std::filesystem::temp_directory_path() / ("levelgen-bench-" + std::to_string(::getpid()));
    engine::Settings::set("tools.dataFolder", folder.string());
    const Quorrel::TableTrials trials(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Table" / "0");
    const auto start = std::chrono::steady_clock::now();
    Quorrel::LevelGeneratorRegular::GeneratorRegularStep1({&trials, kJobs, 1}, 1, kLevels);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream lines(folder / "regular_level.tsv");
    int written = 0, cleared = 0;
    for (std::string line; std::getline(lines, line); ++written)
        if (line.find(Quorrel::RegularResult::NeedRegenerate) == std::string::npos) ++cleared;
    std::filesystem::remove_all(folder);
    std::printf("levelgen pass 1: %d levels (%d cleared) on %d jobs in %.1f s (goal: under %.0f s): %s\n",
                written, cleared, kJobs, seconds, kGoalSeconds, seconds < kGoalSeconds ? "met" : "missed");
    const int missed = bench::figure("level generator pass 1 (400 levels)", seconds, "s", kGoalSeconds);
    return written == kLevels ? missed : 1;
}
