#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class SystemPlatform;
class SdlRenderer;
class ImGuiSdlRenderer;

/// The window could not be opened (no display, no renderer).
class SdlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SdlAppOptions {
    /// Window size in points; portrait like the phone it stands in for.
    int width = 540, height = 960;
    /// Empty takes the setting "app.title".
    std::string title;
    /// Runs Dear ImGui and the DebugGui callbacks over the game.
    bool debugGui = false;
    /// Adds fonts to the debug GUI's atlas before its texture is built (with `debugGui`).
    std::function<void()> guiFonts;
    /// The renderer the window draws with: SDL's accelerated one, its software one (which
    /// keeps the picture between frames), or by default the accelerated one unless it is a
    /// software rasteriser, where SDL's software renderer is much cheaper.
    enum class Renderer { Auto, Software, Accelerated };
    Renderer renderer = Renderer::Auto;
};

/// The game in a window: it draws the engine's node tree every frame, turns mouse, touch,
/// keys and text into the platform's input, focus, minimise and close into its life-cycle
/// events, and keeps the platform's screen size equal to the window's pixels.
class SdlApp {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Opens the window over a running engine. Throws SdlError when no display can be used.
    SdlApp(Engine& engine, SystemPlatform& platform, SdlAppOptions options = {});
    /// The window of a program, with SDL sound as the audio backend; when no display can be
    /// used it tells `program` (invoked as `command`) to run under a virtual one, and is null.
    static std::unique_ptr<SdlApp> open(Engine& engine, SystemPlatform& platform, SdlAppOptions options,
                                        const char* program, const char* command);
    /// Draws the current tree without a window at width × height and writes it as a PNG.
    static bool screenshotHeadless(SystemPlatform& platform, int width, int height,
                                   const std::filesystem::path& file);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    /// Runs frames on the wall clock at 60 per second, sleeping to each frame's deadline (a
    /// frame that presents nothing waits like one that does: nothing waits on the display),
    /// until the game quits, `frames` frames have run (all of them when negative) or `more`,
    /// asked with the count run before each frame, says no. Each frame ticks the time since
    /// the last, or with `fixedStep` one kFrameTime whatever the clock says.
    void run(long frames = -1, const std::function<bool(long)>& more = {}, bool fixedStep = false);
    /// One frame now: window events, the engine's tick of `dt` seconds, and the picture
    /// presented when it changed (or something forced it drawn).
    void frame(double dt = kFrameTime);
    /// One frame whose finished picture (game and overlay) is kept before it is shown.
    std::optional<CapturedImage> captureFrame(double dt = kFrameTime);
    /// captureFrame written as a PNG.
    bool screenshot(const std::filesystem::path& file);

    SDL_Window* window() const { return win; }
    /// For events sent to this window (tests push synthetic ones).
    unsigned windowId() const;
    /// Window points to renderer pixels (1 unless the screen is high-density).
    float pixelRatio() const;

  private:
    void pumpEvents();
    void handle(const SDL_Event& e);
    void updateScreenSize();
    void pointer(InputEvent::Kind kind, int id, float x, float y);
    /// Makes the window's renderer as the options choose, and says once which it is.
    void openRenderer();

    Engine& eng;
    SystemPlatform& plat;
    SdlAppOptions opts;
    SDL_Window* win = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> tree;
    std::unique_ptr<ImGuiSdlRenderer> gui;
    int renderHook = 0, guiHook = 0;
    bool drew = false;  // this frame's tick brought the target to a new picture
    bool minimised = false;
    bool mouseHeld = false;
};

}  // namespace engine
