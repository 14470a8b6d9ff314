#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

/// Facts about the device that the game reads (ids, store, screen, locale).
struct DeviceInfo {
    std::string deviceId = "0000-headless-device";
    std::string model = "Desktop";
    std::string operatingSystem = "Linux";
    std::string platform = "Android";  // "Android" or "IPhonePlayer"
    std::string language = "English";
    std::string regionCode = "GB";  // two-letter region of the device
    std::string timeZoneId = "Europe/London";
    std::string appVersion = "1.0.0";
    int screenWidth = 1080;
    int screenHeight = 1920;
};

/// A pointer or key event from the device, queued for the input step of the frame.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TextInput };
    Kind kind = Kind::PointerDown;
    int pointerId = 0;
    float x = 0, y = 0;  // screen pixels, origin top-left
    int key = 0;
    std::string text;  // UTF-8 typed by the user (TextInput)
};

/// RGBA pixels of a captured screen.
struct CapturedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// What the engine needs of the device and operating system. Every clock the game reads
/// comes from here, so a test can move them all together.
class Platform {
  public:
    virtual ~Platform() = default;

    /// Device wall clock, milliseconds since 1970 UTC (the user may change it).
    virtual int64_t wallClockUtcMs() = 0;
    /// Offset of local time from UTC at the given instant, in minutes.
    virtual int utcOffsetMinutes(int64_t utcMs) = 0;
    /// Monotonic real time of this process, seconds since it started.
    virtual double realtimeSeconds() = 0;
    /// Device uptime in milliseconds (time since boot, also while the app sleeps); -1 when unknown.
    virtual int64_t uptimeMs() = 0;

    /// The private persistent data folder (created on demand).
    virtual std::filesystem::path dataFolder() = 0;
    virtual DeviceInfo device() = 0;
    virtual Reachability reachability() = 0;

    /// Opens a URL with the system (browser, mail, store page). Returns false if nothing handled it.
    virtual bool openUrl(const std::string& url) = 0;
    /// A picture of the current screen, when the front end can draw one.
    virtual std::optional<CapturedImage> captureScreen() { return std::nullopt; }

    /// Life-cycle and input events since the last call, in arrival order.
    struct Events {
        std::vector<bool> focus;  // focus gained (true) or lost (false)
        std::vector<bool> pause;  // paused (true) or resumed (false)
        bool quit = false;
        std::vector<InputEvent> input;
    };
    virtual Events pollEvents() = 0;

    // Whole-file access inside the data folder (and anywhere else for tools).
    std::optional<std::string> readFile(const std::filesystem::path& file);
    bool writeFile(const std::filesystem::path& file, const std::string& data);
};

/// The platform of the running engine. Set by the engine when it is made.
Platform& currentPlatform();
void setCurrentPlatform(Platform* platform);
bool hasCurrentPlatform();

}  // namespace engine
