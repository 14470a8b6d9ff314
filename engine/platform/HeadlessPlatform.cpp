#include "engine/platform/HeadlessPlatform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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
    openedUrls.push_back(url);
    return true;
}

std::optional<CapturedImage> HeadlessPlatform::captureScreen() {
    return capture ? capture() : std::nullopt;
}

Platform::Events HeadlessPlatform::pollEvents() {
    Events out = std::move(pending);
    pending = Events{};
    return out;
}

void HeadlessPlatform::advance(double seconds, bool uptimeToo) {
    realtime += seconds;
    // Whole milliseconds on the wall clock, with the fraction carried so n frames of 1/60 s
    // add up to exactly n/60 s over time.
    wallRemainderMs += seconds * 1000.0;
    double whole = std::floor(wallRemainderMs + 1e-6);
    wallClockMs += static_cast<int64_t>(whole);
    wallRemainderMs -= whole;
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
        if (xdg && *xdg)
            folder = std::filesystem::path(xdg) / app;
        else if (home && *home)
            folder = std::filesystem::path(home) / ".local/share" / app;
        else
            folder = std::filesystem::temp_directory_path() / app;
    }
    if (const char* tz = std::getenv("TZ"); tz && *tz) info.timeZoneId = tz;
    char host[256] = {};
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
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemPlatform::realtimeSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - start;
}

int64_t SystemPlatform::uptimeMs() {
    timespec ts{};
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return -1;
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::filesystem::path SystemPlatform::dataFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool SystemPlatform::openUrl(const std::string& url) {
    // The URL goes to the opener as one argument, never through a shell.
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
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
