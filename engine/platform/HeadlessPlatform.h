#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/platform/Platform.h"

namespace engine {

/// A platform whose every fact and clock a test sets. Clocks move only through `advance`.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(std::filesystem::path dataFolder);

    int64_t wallClockUtcMs() override { return wallClockMs; }
    int utcOffsetMinutes(int64_t) override { return utcOffset; }
    double realtimeSeconds() override { return realtime; }
    int64_t uptimeMs() override { return uptimeAvailable ? uptime : -1; }
    std::filesystem::path dataFolder() override;
    DeviceInfo device() override { return info; }
    Reachability reachability() override { return reach; }
    bool openUrl(const std::string& url) override;
    std::optional<CapturedImage> captureScreen() override;
    Events pollEvents() override;

    /// Moves the clocks together: real time and the wall clock always, the uptime too unless
    /// `uptimeToo` is false (a device reboot seen from the app).
    void advance(double seconds, bool uptimeToo = true);

    void pushFocus(bool focused) { pending.focus.push_back(focused); }
    void pushPause(bool paused) { pending.pause.push_back(paused); }
    void pushQuit() { pending.quit = true; }
    void pushInput(const InputEvent& e) { pending.input.push_back(e); }

    // Facts a test sets directly.
    int64_t wallClockMs = 1767225600000;  // 2026-01-01 00:00:00 UTC
    int utcOffset = 0;
    double realtime = 0;
    int64_t uptime = 3600000;
    bool uptimeAvailable = true;
    DeviceInfo info;
    Reachability reach = Reachability::ViaLocalArea;
    RecentLog<std::string> openedUrls;
    /// False: no program handles links, and openUrl says so.
    bool urlOpenerPresent = true;
    /// Answers `captureScreen`; the window front end or the Harness installs a renderer here.
    std::function<std::optional<CapturedImage>()> capture;

  private:
    std::filesystem::path folder;
    Events pending;
    double wallRemainderMs = 0;
    double uptimeRemainderMs = 0;
};

/// The real device: system clocks, the XDG data folder (or one given), the system's URL opener.
class SystemPlatform : public Platform {
  public:
    /// Without a folder it takes the XDG one named by the setting "app.name"; merge the
    /// settings before making the platform.
    explicit SystemPlatform(std::filesystem::path dataFolder = {});

    int64_t wallClockUtcMs() override;
    int utcOffsetMinutes(int64_t utcMs) override;
    double realtimeSeconds() override;
    int64_t uptimeMs() override;
    std::filesystem::path dataFolder() override;
    DeviceInfo device() override { return info; }
    Reachability reachability() override { return Reachability::ViaLocalArea; }
    bool openUrl(const std::string& url) override;
    std::optional<CapturedImage> captureScreen() override { return capture ? capture() : std::nullopt; }
    Events pollEvents() override;

    void pushFocus(bool focused) { pending.focus.push_back(focused); }
    void pushPause(bool paused) { pending.pause.push_back(paused); }
    void pushQuit() { pending.quit = true; }
    void pushInput(const InputEvent& e) { pending.input.push_back(e); }

    DeviceInfo info;
    std::function<std::optional<CapturedImage>()> capture;
    /// The program that opens links, found on the PATH.
    void setUrlOpener(std::string program) { opener = std::move(program); }

  private:
    std::filesystem::path folder;
    std::string opener = "xdg-open";
    double start;
    Events pending;
};

}  // namespace engine
