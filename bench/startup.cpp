// Start-up of the headless game as a new process: from the spawn to the start sequence's start
// flag, and to the next screen (level 1 for a fresh data folder, the home screen for a
// returning player). The local stand-ins answer at once and the clock server is left out.
// Frames run back to back on the wall clock ("free"), or paced at 60 per second as the window
// runs them ("paced").
//
//     startup [--settings FILE]...   (merged over the build's settings in order, as the game's
//                                     --settings: the local game server's addresses, say)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/app/GameStart.h"
#include "ui/UIManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

/// The settings files given on the command line, handed to every spawned game.
std::vector<std::string> settingsFiles;

/// The spawned game: reports "flag N" when the start flag is set and "top NAME N" whenever
/// another screen comes on top (N the frames run), until `until` is on top or 10 s passed.
int child(const std::string& folder, bool paced, const std::string& until) {
    std::printf("main\n");
    std::fflush(stdout);
    engine::Log::setStderr(false);
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    engine::Settings::mergeFile(resources / "Settings" / "build.json");
    for (const std::string& file : settingsFiles) engine::Settings::mergeFile(file);
    engine::Settings::set("ntp.host", "");
    engine::SystemPlatform platform(folder);
    engine::Engine eng(platform, {.resources = resources});
    eng.start("Main");
    std::printf("scene\n");
    std::fflush(stdout);
    const auto start = Clock::now();
    auto last = start;
    bool flagged = false;
    std::string top;
    for (long frames = 1; Clock::now() - start < std::chrono::seconds(10); ++frames) {
        if (paced) std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
        const auto now = Clock::now();
        eng.tick(paced ? 1.0 / 60 : std::chrono::duration<double>(now - last).count());
        last = now;
        if (!flagged && Quorrel::GameStart::IsStarted) {
            flagged = true;
            std::printf("flag %ld\n", frames);
            std::fflush(stdout);
        }
        auto* ui = Vastrel::UI::UIManager::Instance();
        const std::string name = ui ? ui->GetTopUIName().value_or("") : "";
        if (name != top) {
            top = name;
            std::printf("top %s %ld\n", name.empty() ? "-" : name.c_str(), frames);
            std::fflush(stdout);
            if (flagged && !name.empty() && (name == until || (until.empty() && name != "LoadingUI")))
                return 0;
        }
    }
    return 1;
}

struct Run {
    /// From the spawn to main(), to the start flag and to the screen asked for.
    double mainMs = -1, flagMs = -1, screenMs = -1;
    long flagFrames = 0, screenFrames = 0;
    std::string screen;
};

/// Spawns the game on `folder` and times its reports; `until` as for child().
Run spawnGame(const std::string& folder, bool paced, const std::string& until) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string mode = paced ? "paced" : "free";
    std::vector<char*> argv = {exe.data(), const_cast<char*>("--child"), const_cast<char*>(folder.c_str()),
                               mode.data(), const_cast<char*>(until.c_str())};
    for (std::string& file : settingsFiles) argv.push_back(file.data());
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    Run run;
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    FILE* in = fdopen(fds[0], "r");
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        char name[200] = "";
        long frames = 0;
        if (std::strcmp(line, "main\n") == 0) {
            run.mainMs = ms;
        } else if (std::sscanf(line, "flag %ld", &frames) == 1) {
            run.flagMs = ms;
            run.flagFrames = frames;
        } else if (std::sscanf(line, "top %199s %ld", name, &frames) == 2 && run.flagMs >= 0) {
            run.screenMs = ms;
            run.screenFrames = frames;
            run.screen = name;
        }
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

std::string freshFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "quorrel-startup-XXXXXX").string();
    return mkdtemp(path.data()) ? path : std::string();
}

/// A data folder after one finished first run: the returning player.
const std::string& returningFolder() {
    static const std::string folder = [] {
        std::string f = freshFolder();
        spawnGame(f, false, "");
        return f;
    }();
    return folder;
}

/// The last run's figures, and the slowest run's time to the flag with its frames.
void report(benchmark::State& state, const Run& r, const Run& slowest) {
    state.counters["slowest_flag_ms"] = slowest.flagMs;
    state.counters["slowest_flag_frames"] = double(slowest.flagFrames);
    state.counters["main_ms"] = r.mainMs;
    state.counters["flag_ms"] = r.flagMs;
    state.counters["flag_frames"] = double(r.flagFrames);
    state.counters["screen_ms"] = r.screenMs;
    state.counters["screen_frames"] = double(r.screenFrames);
}

void BM_StartupFresh(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    Run r, slowest;
    for (auto _ : state) {
        const std::string folder = freshFolder();
        r = spawnGame(folder, paced, "");
        std::filesystem::remove_all(folder);
        if (r.flagMs < 0) state.SkipWithError("the start flag was never set");
        state.SetIterationTime(r.flagMs / 1000);
        if (r.flagMs > slowest.flagMs) slowest = r;
    }
    report(state, r, slowest);
    state.SetLabel(paced ? "paced, then level 1" : "free, then level 1");
}
BENCHMARK(BM_StartupFresh)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupReturning(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    const std::string& folder = returningFolder();
    Run r, slowest;
    for (auto _ : state) {
        r = spawnGame(folder, paced, "MainUI");
        if (r.flagMs < 0) state.SkipWithError("the start flag was never set");
        state.SetIterationTime(r.flagMs / 1000);
        if (r.flagMs > slowest.flagMs) slowest = r;
    }
    report(state, r, slowest);
    state.SetLabel((paced ? "paced, " : "free, ") + std::string("screen ") + r.screen);
}
BENCHMARK(BM_StartupReturning)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
        settingsFiles.assign(argv + 5, argv + argc);
        return child(argv[2], std::strcmp(argv[3], "paced") == 0, argv[4]);
    }
    // The settings files are ours; every other argument is Google Benchmark's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
            const std::string file = argv[++i];
            if (!std::filesystem::is_regular_file(file)) {
                std::fprintf(stderr, "startup: no settings file %s\n", file.c_str());
                return 2;
            }
            settingsFiles.push_back(std::filesystem::absolute(file).string());
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return bench::run(argc, argv, [] {
        // The figures the target is stated in: medians of five spawns each.
        std::vector<double> spawn, flag, level, home, homeFlag;
        for (int i = 0; i < 5; ++i) {
            const std::string folder = freshFolder();
            const Run r = spawnGame(folder, false, "");
            std::filesystem::remove_all(folder);
            spawn.push_back(r.mainMs);
            flag.push_back(r.flagMs);
            level.push_back(r.screenMs);
            const Run back = spawnGame(returningFolder(), false, "MainUI");
            homeFlag.push_back(back.flagMs);
            home.push_back(back.screen == "MainUI" ? back.screenMs : -1);
        }
        std::printf(
            "startup (fresh data folder): %.1f ms to the start flag (target: under 50 ms), of which %.1f ms "
            "to "
            "main(); %.1f ms until the loading screen gives way to level 1\n",
            median(flag), median(spawn), median(level));
        std::printf(
            "startup (returning player): %.1f ms to the start flag, %.1f ms to the home screen on top\n",
            median(homeFlag), median(home));
        std::filesystem::remove_all(returningFolder());
        const std::string where = settingsFiles.empty() ? "" : ", with the given settings";
        bench::figure(("start-up before main()" + where).c_str(), median(spawn), "ms");
        bench::figure(("start-up, returning player, to home" + where).c_str(), median(home), "ms");
        return bench::figure(("start-up, fresh, to the start flag" + where).c_str(), median(flag), "ms", 50);
    });
}
