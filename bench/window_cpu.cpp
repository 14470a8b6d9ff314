// The real game programs in a real window on a virtual X display (Xvfb), each with the renderer
// it chooses itself: the share of a core `quorrel` takes while it idles on the home screen of a
// returning player, and the share `boardplay --level 30 --solver` takes while the solver plays,
// with the frames a second that level reaches. Without Xvfb it says so and measures nothing.
//
//     window_cpu
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFigure.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GuideLogic.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLevel = 30;

fs::path programDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

/// Starts `argv` with `env` added to this process's, its output in `log`; 0 when it cannot.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid < 0 ? 0 : pid;
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

/// Processor seconds the process has taken so far (every thread of it), or a negative number.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i < 14 && fields >> f; ++i) {
    }
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// An Xvfb server on a display number of its own choosing.
struct VirtualDisplay {
    pid_t pid = 0;
    std::string name;  // ":N"
    explicit VirtualDisplay(const fs::path& log) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) name = ":" + number;
    }
    ~VirtualDisplay() { stop(pid); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
};

/// In a child process, as the game has one engine a process: a player who has played before
/// saved on level 31 with every tutorial seen and today's bonus taken, so the game starts on a
/// quiet home screen.
bool saveReturningPlayer(const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::setStderr(false);
        engine::testing::HarnessOptions o;
        o.folder = folder;
        o.settings = {{"ntp.host", ""}};
        engine::testing::Harness h(o);
        auto& data = Quorrel::DataMng::Instance();
        auto& p = data.PlayerData;
        p.FirstAccessTime = Vastrel::DateTime(2026, 1, 1);
        p.Level = 31;
        p.Life = 5;
        p.LostLifeTime = Vastrel::DateTimeUtil::Now();
        p.Save();
        data.OtherData.GuideSteps = std::vector<int>(Quorrel::GuideLogic::GuideCount, 99);
        data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
        data.OtherData.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();
        data.OtherData.Save();
        _exit(0);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The line the window logs about the renderer it took, for the report.
std::string rendererLine(const fs::path& log) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (const size_t at = line.find("the window draws with"); at != std::string::npos)
            return line.substr(at);
    return "no renderer logged (see " + log.string() + ")";
}

struct Run {
    double cpu = -1, wall = 0;  // processor and wall-clock seconds from start to end
};

/// Runs a program to its end, its whole processor time taken from the kernel's account.
Run runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& log) {
    Run r;
    const auto t0 = Clock::now();
    const pid_t pid = start(argv, env, log);
    if (pid == 0) return r;
    int status = 0;
    rusage use{};
    if (::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    r.cpu = seconds(use.ru_utime) + seconds(use.ru_stime);
    return r;
}

}  // namespace

int main() {
    engine::Log::setStderr(false);
    if (!onPath("Xvfb")) {
        std::puts(
            "window_cpu: Xvfb is not installed, so there is no virtual display for the real window: "
            "skipped");
        return 0;
    }
    const fs::path root = fs::temp_directory_path() / ("quorrel-window-cpu-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    int code = 0;
    {
        VirtualDisplay display(root / "xvfb.log");
        if (display.name.empty()) {
            std::fprintf(stderr, "window_cpu: Xvfb did not start (see %s)\n", (root / "xvfb.log").c_str());
            return 1;
        }
        // No server answers: every address of the game is a closed port on this machine.
        const std::string closed = "https://127.0.0.1:9";
        std::ofstream(root / "settings.json")
            << "{\"ServerUrl\": {\"Product\": \"" << closed << "\", \"Test\": \"" << closed << "\"},"
            << " \"CrossPromotion\": {\"ServerApiUrl\": \"" << closed << "\", \"ServerApiUrlTest\": \""
            << closed << "\", \"ServerResUrl\": \"" << closed << "/crosspromotion/blockad\"},"
            << " \"FixPatch\": {\"Url\": \"" << closed << "/\"}, \"ntp\": {\"host\": \"\"},"
            << " \"ads\": {\"simulation\": {\"fill\": false}, \"banner\": {\"simulation\": {\"fill\": "
               "false}}}}\n";
        const std::vector<std::string> env{"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11",
                                           "SDL_AUDIODRIVER=dummy"};
        const fs::path dir = programDir();

        // The home screen: the start over, the home's opening tweens done, then five seconds.
        double home = -1;
        std::string homeRenderer;
        if (saveReturningPlayer(root / "player")) {
            const fs::path log = root / "quorrel.log";
            const pid_t game = start({(dir / "quorrel").string(), "--data", (root / "player").string(),
                                      "--settings", (root / "settings.json").string()},
                                     env, log);
            std::this_thread::sleep_for(std::chrono::seconds(8));
            const double cpu0 = cpuSeconds(game);
            const auto t0 = Clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(5));
            const double cpu1 = cpuSeconds(game);
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            if (cpu0 >= 0 && cpu1 >= 0) home = 100.0 * (cpu1 - cpu0) / wall;
            stop(game);
            homeRenderer = rendererLine(log);
        } else {
            std::fprintf(stderr, "window_cpu: could not save the returning player\n");
        }

        // The level: the same start twice, one run 20 seconds of frames longer; the difference
        // is the solver's play alone, without the start and the tables' load.
        const auto level = [&](int frames) {
            return runToEnd({(dir / "boardplay").string(), "--level", std::to_string(kLevel), "--solver",
                             "--frames", std::to_string(frames)},
                            env, root / ("boardplay-" + std::to_string(frames) + ".log"));
        };
        constexpr int kShort = 120, kLong = 1320;
        const Run shortRun = level(kShort), longRun = level(kLong);
        double levelCpu = -1, fps = -1;
        if (shortRun.cpu >= 0 && longRun.cpu >= 0 && longRun.wall > shortRun.wall) {
            const double wall = longRun.wall - shortRun.wall;
            levelCpu = 100.0 * (longRun.cpu - shortRun.cpu) / wall;
            fps = (kLong - kShort) / wall;
        } else {
            std::fprintf(stderr, "window_cpu: boardplay did not run its frames (see %s)\n",
                         (root / ("boardplay-" + std::to_string(kLong) + ".log")).c_str());
        }
        const std::string levelRenderer =
            rendererLine(root / ("boardplay-" + std::to_string(kLong) + ".log"));

        std::printf("window_cpu: quorrel idling on the home screen takes %.1f%% of a core; %s\n", home,
                    homeRenderer.c_str());
        std::printf(
            "window_cpu: boardplay --level %d --solver takes %.1f%% of a core at %.1f frames a second; %s\n",
            kLevel, levelCpu, fps, levelRenderer.c_str());
        if (home >= 0) code |= bench::figure("real window idle CPU, home screen (Xvfb)", home, "% core", 5);
        if (levelCpu >= 0) {
            code |= bench::figure("real window CPU, level 30 by the solver (Xvfb)", levelCpu, "% core", 50);
            // Paced at 60 a second: a little under it is the measure's own blur, no frame lost.
            code |= bench::figureAbove("real window frames a second, level 30 (Xvfb)", fps, "fps", 58);
        }
        if (home < 0 || levelCpu < 0) code = 1;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return code;
}
