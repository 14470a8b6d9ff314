/*
 * Implements two platforms: one whose clocks `advance` moves by hand and whose opened links are
 * merely recorded, and one that asks the operating system. Both make their data folder when it is
 * asked for and hand over pending events once. In the system platform the constructor settles the
 * folder, the device id and the zero point of `realtimeSeconds`, and `openUrl` starts a program
 * through two forks and a pipe.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}

std::filesystem::path HeadlessPlatform::dataFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
    if (!urlOpenerPresent) return false;
    openedUrls.push_back(url);
    return true;
}

std::optional<CapturedImage> HeadlessPlatform::captureScreen() {
    return capture ? capture() : std::nullopt;
}

Platform::Events HeadlessPlatform::pollEvents() {
    Events out = std::move(pending);
    // A moved-from Events may keep its plain values, so it is reset, or the next poll could
    // deliver them again.
    pending = Events{};
    return out;
}

void HeadlessPlatform::advance(double seconds, bool uptimeToo) {
    realtime += seconds;
    // Whole milliseconds on the wall clock, with the fraction carried so n frames of 1/60 s
    // add up to exactly n/60 s over time.
    wallRemainderMs += seconds * 1000.0;
    // Three frames of 1/60 s add 16, 17 and 17 ms, 50 in all. The 1e-6 keeps a sum that rounding
    // left just under a whole number, such as 16.9999999, from coming out a millisecond short.
    double whole = std::floor(wallRemainderMs + 1e-6);
    wallClockMs += static_cast<int64_t>(whole);
    wallRemainderMs -= whole;
    // Uptime carries its own fraction, since it can stand still while the wall clock moves.
    if (uptimeToo) {
        uptimeRemainderMs += seconds * 1000.0;
        double up = std::floor(uptimeRemainderMs + 1e-6);
        uptime += static_cast<int64_t>(up);
        uptimeRemainderMs -= up;
    }
}

SystemPlatform::SystemPlatform(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {
    start = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (folder.empty()) {
        // The program's folder is named after it, so several programs on one engine keep apart.
        const std::string app = Settings::getString("app.name", "app");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset.
        if (xdg && *xdg)
            folder = std::filesystem::path(xdg) / app;
        else if (home && *home)
            folder = std::filesystem::path(home) / ".local/share" / app;
        else
            folder = std::filesystem::temp_directory_path() / app;
    }
    if (const char* tz = std::getenv("TZ"); tz && *tz) info.timeZoneId = tz;
    char host[256] = {};
    // The last byte stays zero, so a cut-off name would still be terminated.
    if (::gethostname(host, sizeof host - 1) == 0) info.deviceId = std::string("desktop-") + host;
}

int64_t SystemPlatform::wallClockUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemPlatform::utcOffsetMinutes(int64_t utcMs) {
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    ::localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, with daylight saving applied for that moment: 19800
    // gives 330, and -18000 gives -300.
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemPlatform::realtimeSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - start;
}

int64_t SystemPlatform::uptimeMs() {
    timespec ts{};
    // CLOCK_BOOTTIME also counts time spent suspended. A result of -1 means the clock could not be
    // read.
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return -1;
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::filesystem::path SystemPlatform::dataFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool SystemPlatform::openUrl(const std::string& url) {
    // The URL goes to the opener as one argument, never through a shell. The opener runs in a
    // grandchild, so the child we wait for ends at once and none is left behind unreaped; a
    // pipe closed on exec tells whether the opener could start at all.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        // The child leaves with 1 when this fork fails; no errno reaches the pipe then, so the
        // exit status is the only sign.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execlp(opener.c_str(), opener.c_str(), url.c_str(), static_cast<char*>(nullptr));
            // Saved at once, before write can change it.
            const int why = errno;
            [[maybe_unused]] auto written = ::write(report[1], &why, sizeof why);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int why = 0;
    ssize_t got;
    // Reaches end of file only once every write end is closed, which is why the parent closed its
    // own first. A started opener closes the last one by exec and gives 0 bytes; a failed one
    // sends its errno.
    while ((got = ::read(report[0], &why, sizeof why)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    if (!started) {
        Log::warning("no program could open " + url.substr(0, url.find(':')) + " links (" + opener +
                     (got > 0 ? std::string(": ") + std::strerror(why) : std::string()) + ")");
        return false;
    }
    Log::info("open url " + url);
    return true;
}

Platform::Events SystemPlatform::pollEvents() {
    Events out = std::move(pending);
    pending = Events{};
    return out;
}

}  // namespace engine
