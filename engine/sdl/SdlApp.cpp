/*
 * Opens an SDL window over an engine, hooks the drawing into the engine's phases and passes SDL's
 * events to the platform. run() paces calls to frame(), which polls events, ticks the engine and
 * presents if the Render hook reported a drawing. The optional ImGui overlay draws from a second
 * hook, on the same renderer. The destructor takes the hooks off first, because they use the
 * objects it then destroys.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Node.h"
#include "engine/sdl/ImGuiSdlRenderer.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/DebugGui.h"

namespace engine {
namespace {

// What an OpenGL renderer of SDL's draws on when that is a rasteriser on the processor (Mesa's
// llvmpipe, softpipe or swrast: no GPU driver, a virtual machine, a remote desktop); empty for
// a GPU and for every other renderer. Its context is current right after it is made.
std::string softwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // SDL's own software renderer is ruled out here: it has no GL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return "";
    // rfind at position 0 is a prefix test, so "opengl" and "opengles2" both pass while "software"
    // or "vulkan" do not.
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // The function is looked up through SDL, so no GL header is needed; a null pointer or a null
    // name counts as not software.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return "";
    const std::string gl = reinterpret_cast<const char*>(name);
    std::string lower = gl;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The search runs on the lower-case copy, but the driver's own spelling is returned because
    // openRenderer() puts it in the log.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return gl;
    return "";
}

}  // namespace

// A constructor that throws does not get its destructor run, so each failure path below undoes by
// hand what was set up before it.
SdlApp::SdlApp(Engine& engine, SystemPlatform& platform, SdlAppOptions options)
    : eng(engine), plat(platform), opts(std::move(options)) {
    // The click that focuses the window is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The software renderer's picture goes to the window as X images; through a texture of a
    // rasteriser on the processor it would cost that rasteriser's work again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError(std::string("no display to open a window on: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that show nothing; only take them when asked.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
    }
    if (opts.title.empty()) opts.title = Settings::getString("app.title");
    win = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width,
                           opts.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win) openRenderer();
    if (!renderer) {
        // Copied before the cleanup calls, which could replace SDL's error text.
        const std::string why = SDL_GetError();
        if (win) SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlError("cannot open the window: " + why);
    }
    tree = std::make_unique<SdlRenderer>(renderer);
    updateScreenSize();
    // The game's own capture (a share picture) draws the tree offscreen, at any moment of a frame.
    plat.capture = [] { return SdlRenderer::renderOffscreen(); };
    // The result reaches frame() through drew, which is cleared before the tick and read after it.
    renderHook = eng.addHook(Engine::Phase::Render, [this] { drew = tree->draw(); });
    if (opts.debugGui) {
        IMGUI_CHECKVERSION();
        // The order matters: the context must exist before the SDL2 backend, and guiFonts must add
        // its fonts before ImGuiSdlRenderer uploads the atlas, or they would be missing from the
        // texture.
        ImGui::CreateContext();
        // With no ini file name ImGui neither reads nor writes its window layout on disk.
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForSDLRenderer(win);
        if (opts.guiFonts) opts.guiFonts();
        gui = std::make_unique<ImGuiSdlRenderer>(renderer);
        tree->setOverlaid(true);
        DebugGui::setLabelDrawer(
            [](const std::string& text, float x, float y, float w, float h, uint32_t rgba, float fontSize) {
                // The colour is packed as 0xRRGGBBAA: 0xff8000ff gives red 255, green 128, blue 0,
                // alpha 255. IM_COL32 repacks it in ImGui's own byte order.
                const ImU32 colour =
                    IM_COL32((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
                const ImVec4 clip(x, y, x + w, y + h);
                // The foreground list lies above ImGui's windows. The label's width serves twice,
                // as the wrap width and as part of the clip box.
                ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), fontSize, ImVec2(x, y), colour,
                                                        text.c_str(), nullptr, w, &clip);
            });
        guiHook = eng.addHook(Engine::Phase::Gui, [this] {
            // The backend's call comes first because it gives ImGui the display size and time step
            // that NewFrame() needs; Render() must close the frame before its draw data is read.
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            DebugGui::drawAll();
            ImGui::Render();
            gui->render(ImGui::GetDrawData());
        });
    }
}

SdlApp::~SdlApp() {
    // Both hooks capture this, so they go before anything they touch. guiHook stays 0 when the
    // overlay was never set up.
    eng.removeHook(renderHook);
    if (guiHook) eng.removeHook(guiHook);
    plat.capture = nullptr;
    if (gui) {
        // The label drawer calls into ImGui and gui's destructor looks at the current context, so
        // both are dealt with before the context is destroyed.
        DebugGui::setLabelDrawer(nullptr);
        gui.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // The tree was built on the renderer and the renderer on the window, so they are torn down in
    // the reverse order.
    tree.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

unsigned SdlApp::windowId() const {
    return SDL_GetWindowID(win);
}

float SdlApp::pixelRatio() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // A window 540 points wide with 1080 pixels of output gives 2. A width of zero gives 1 rather
    // than a division by zero.
    return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

void SdlApp::openRenderer() {
    using Choice = SdlAppOptions::Renderer;
    std::string why;
    if (opts.renderer != Choice::Software) {
        renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            why = std::string(" (no accelerated renderer: ") + SDL_GetError() + ")";
        } else if (opts.renderer == Choice::Auto) {
            // Only Auto turns down a rasteriser on the processor; an explicit Accelerated keeps
            // it.
            if (const std::string gl = softwareRasteriser(renderer); !gl.empty()) {
                SDL_DestroyRenderer(renderer);
                // A window holds one renderer at a time, so the first is destroyed before another
                // is made; the null pointer leads into the software branch below.
                renderer = nullptr;
                why = " (the accelerated one draws with " + gl + ", on the processor)";
            }
        }
    }
    // This is also the fallback when Accelerated was asked for and could not be made. If it fails
    // too, renderer stays null and the constructor throws.
    if (!renderer) renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Log::info(std::string("the window draws with SDL's ") + info.name + " renderer" + why);
}

void SdlApp::updateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // An empty output size is ignored, so the platform keeps the last usable one.
    if (w <= 0 || h <= 0) return;
    plat.info.screenWidth = w;
    plat.info.screenHeight = h;
    Node::markChanged();
}

void SdlApp::run(long frames, const std::function<bool(long)>& more, bool fixedStep) {
    // A sleep that ends late on a busy machine is made up by the frames after it, so the run
    // keeps 60 frames a second on average; only from this far behind are frames let go.
    constexpr double kMostBehind = 0.25;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    // Set one frame back so that the first tick gets about a sixtieth of a second instead of
    // nearly zero.
    double last = now() - kFrameTime;
    double deadline = now();
    for (long n = 0; frames < 0 || n < frames; ++n) {
        if (more && !more(n)) break;
        const double t = now();
        frame(fixedStep ? kFrameTime : t - last);
        last = t;
        if (eng.quitRequested()) break;
        // The deadline moves by a fixed step, not from the current time, so lateness carries over.
        // With deadlines at 16.7 and 33.3 ms, a first frame ending at 25 ms does not sleep, and a
        // second ending at 27 ms sleeps about 6 ms, back on schedule.
        deadline += kFrameTime;
        const double wait = deadline - now();
        // The cast drops the fraction, so 16.67 ms asks for 16; the remainder is picked up by the
        // next wait, as the deadline itself is not rounded. Between zero and kMostBehind late,
        // neither branch runs and the next frame starts at once.
        if (wait > 0)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        else if (wait < -kMostBehind)
            deadline = now();  // far behind (a breakpoint, a stall): no burst to catch up
    }
}

void SdlApp::frame(double dt) {
    pumpEvents();
    // Cleared before the tick so that a tick in which the Render hook does not run counts as
    // nothing drawn.
    drew = false;
    eng.tick(dt);
    if (drew) SDL_RenderPresent(renderer);
}

std::optional<CapturedImage> SdlApp::captureFrame(double dt) {
    pumpEvents();
    // The picture read is drawn whole in this frame, whatever the target kept.
    tree->invalidate();
    eng.tick(dt);
    // The pixels must be read before presenting, since SDL leaves the back buffer's contents
    // undefined afterwards.
    auto image = SdlRenderer::readPixels(renderer);
    SDL_RenderPresent(renderer);
    return image;
}

std::unique_ptr<SdlApp> SdlApp::open(Engine& engine, SystemPlatform& platform, SdlAppOptions options,
                                     const char* program, const char* command) {
    std::unique_ptr<SdlApp> app;
    try {
        app = std::make_unique<SdlApp>(engine, platform, std::move(options));
    } catch (const SdlError& e) {
        // Only SdlError becomes a message and a null result; other exceptions pass through to the
        // caller.
        std::fprintf(
            stderr,
            "%s: %s\nNo display? Run it under a virtual one: xvfb-run -a %s ..., or pass --headless.\n",
            program, e.what(), command);
        return nullptr;
    }
    // Installed only once the window is open, so a failed open leaves the current audio backend as
    // it was.
    AudioBackend::setCurrent(std::make_shared<SdlAudioBackend>());
    return app;
}

bool SdlApp::screenshotHeadless(SystemPlatform& platform, int width, int height,
                                const std::filesystem::path& file) {
    // renderOffscreen() takes no size, so the requested one is put into the platform's info first.
    // It stays there after the call.
    platform.info.screenWidth = width;
    platform.info.screenHeight = height;
    const auto image = SdlRenderer::renderOffscreen();
    return image && SdlRenderer::writePng(*image, file);
}

bool SdlApp::screenshot(const std::filesystem::path& file) {
    const auto image = captureFrame();
    return image && SdlRenderer::writePng(*image, file);
}

void SdlApp::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (gui) {
            // ImGui sees each event before the filter below, even those passed on to the game. Its
            // capture flags were worked out in its last NewFrame(), so they reflect the overlay as
            // of the previous frame.
            ImGui_ImplSDL2_ProcessEvent(&e);
            const ImGuiIO& io = ImGui::GetIO();
            const bool mouse =
                e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
            // The overlay keeps what it is used for; a release always reaches the game.
            if ((mouse && io.WantCaptureMouse) ||
                ((e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT) && io.WantCaptureKeyboard))
                continue;
        }
        handle(e);
    }
}

// Expects x and y in renderer pixels; handle() converts SDL's units before calling.
void SdlApp::pointer(InputEvent::Kind kind, int id, float x, float y) {
    InputEvent ev;
    ev.kind = kind;
    ev.pointerId = id;
    ev.x = x;
    ev.y = y;
    plat.pushInput(ev);
}

void SdlApp::handle(const SDL_Event& e) {
    const float ratio = pixelRatio();
    switch (e.type) {
        case SDL_QUIT:
            plat.pushQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    plat.pushFocus(true);
                    tree->invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    plat.pushFocus(false);
                    tree->invalidate();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each pause with one resume. SHOWN can also arrive for a
                    // window that was never minimised, and then no resume must be sent.
                    if (!minimised) plat.pushPause(true);
                    minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised) plat.pushPause(false);
                    minimised = false;
                    tree->invalidate();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateScreenSize();
                    tree->invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The game may not have changed, but the window needs its picture again, and
                    // frame() presents nothing unless the tree draws.
                    tree->invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            // Mouse positions come in window points, so at a ratio of 2 a click at x 100 is
            // reported at pixel 200.
            pointer(mouseHeld ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, 0,
                    static_cast<float>(e.button.x) * ratio, static_cast<float>(e.button.y) * ratio);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(InputEvent::Kind::PointerMove, 0, static_cast<float>(e.motion.x) * ratio,
                    static_cast<float>(e.motion.y) * ratio);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                          : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                                   : InputEvent::Kind::PointerMove;
            // Touch ids leave room for the mouse's pointer 0.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // Finger positions come as fractions of the window, not points, so they are multiplied
            // by the pixel size and not by the ratio: 0.5 on a 1080-pixel width is 540.
            pointer(kind, id, e.tfinger.x * static_cast<float>(plat.info.screenWidth),
                    e.tfinger.y * static_cast<float>(plat.info.screenHeight));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown; its repeated characters still arrive as text events.
            if (e.key.repeat) break;
            InputEvent ev;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            ev.key = e.key.keysym.sym;
            plat.pushInput(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.kind = InputEvent::Kind::Text;
            ev.text = e.text.text;
            plat.pushInput(ev);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
