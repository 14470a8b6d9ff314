// Peak resident memory of the headless game playing ten levels: the game started on a fresh
// data folder as a player would, then levels 1 to 10 played to their end by the level
// checker's greedy player on the board model.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchFigure.h"
#include "board/content/ChapterLogic.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/app/GameStart.h"
#include "tools/GreedyPicker.h"

namespace {

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main() {
    engine::Log::setStderr(false);
    std::string folder = (std::filesystem::temp_directory_path() / "quorrel-memory-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    engine::Settings::mergeFile(resources / "Settings" / "build.json");
    engine::Settings::set("ntp.host", "");
    int won = 0;
    double started = 0;
    {
        engine::SystemPlatform platform(folder);
        engine::Engine eng(platform, {.resources = resources});
        eng.start("Main");
        for (int i = 0; i < 600 && !Quorrel::GameStart::IsStarted; ++i) eng.tick(1.0 / 60);
        if (!Quorrel::GameStart::IsStarted) {
            std::fprintf(stderr, "play_memory: the game did not start\n");
            return 1;
        }
        started = peakMb();
        Quorrel::ChapterLogic chapters;
        for (int level = 1; level <= 10; ++level) {
            const auto data = chapters.GetMatchLevelData(level);
            if (!data) continue;
            for (bool onlyLevel2 : {true, false}) won += Quorrel::GreedyPicker::Play(*data, onlyLevel2).won;
            // The game keeps running between levels.
            for (int f = 0; f < 30; ++f) eng.tick(1.0 / 60);
        }
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "play_memory: peak resident %.1f MB after ten levels (%d of 20 stage modes won; %.1f MB once "
        "started) (target: under 100 MB)\n",
        peakMb(), won, started);
    return bench::figure("peak memory, ten levels", peakMb(), "MB", 100);
}
