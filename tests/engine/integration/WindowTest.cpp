/*
 * Runs the engine behind a real SDL window and checks what a user would notice: the title, the
 * pixels, clicks, focus, closing and the debug overlay. The fixture builds platform, engine and
 * app in that order, each using the earlier ones, and tears them down in reverse. Input is
 * simulated by pushing an SDL event and running one frame, so its effect can be checked straight
 * away. A test has to call open() first, since app and screen are null until then.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Node.h"
#include "engine/sdl/FrameRun.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/ImageCompare.h"
#include "engine/testing/VirtualDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(QUORREL_TESTS_DIR) / "engine" / "fixtures" / "resources";

// The fixture screen in a real window over a real engine.
class Window : public ::testing::Test {
  protected:
    // The skip leaves SetUp before anything is built. TearDown still runs afterwards, with null
    // pointers and an empty path, so it has nothing to remove.
    void SetUp() override {
        std::string why;
        if (!engine::testing::VirtualDisplay::ensure(why))
            GTEST_SKIP() << "window tests need an X server: " << why;
        Settings::reset();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("quorrel-window-" + std::to_string(::getpid()));
        plat = std::make_unique<SystemPlatform>(folder);
        eng = std::make_unique<Engine>(*plat, EngineOptions{.resources = kFixtures});
        eng->onFocus = [this](bool f) { focusEvents.push_back(f); };
    }
    void TearDown() override {
        app.reset();
        eng.reset();
        plat.reset();
        // With an error_code, a failed clean-up is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void open(bool debugGui = false) {
        app = std::make_unique<SdlApp>(*eng, *plat, SdlAppOptions{.debugGui = debugGui});
        screen = eng->resources().instantiate("UI/WindowDemo");
        app->frame();
    }
    // A node's centre in window points, where the mouse would be put.
    SDL_Point windowPoint(const Node* n) const {
        // worldToScreen gives drawn pixels, while mouse events use window points. With a pixel
        // ratio of 2, pixel 300 becomes point 150.
        const Vec2 p = Canvas::worldToScreen(n->localToWorld().apply(n->rect().center())) / app->pixelRatio();
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Corner 1 is the top left and corner 3 the bottom right. The box stays in pixels, without the
    // division windowPoint makes, because it is used to index captured pictures.
    SDL_Rect screenBox(const Node* n) const {
        const auto c = n->worldCorners();
        const Vec2 tl = Canvas::worldToScreen(c[1]), br = Canvas::worldToScreen(c[3]);
        return {static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                static_cast<int>(br.y - tl.y)};
    }
    // Each call is one half of a click followed by a frame, so a full click takes a press and then
    // a release at the same point.
    void mouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = app->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        SDL_PushEvent(&e);
        app->frame();
    }
    void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = app->windowId();
        e.window.event = event;
        SDL_PushEvent(&e);
        app->frame();
    }
    // Pictures go to $QUORREL_SHOTS when set, to be looked at, or else into this test's folder.
    std::filesystem::path shot(const std::string& name) const {
        const char* env = std::getenv("QUORREL_SHOTS");
        // An empty variable counts as unset; otherwise the pictures would land in the current
        // directory.
        const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : folder / "shots";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        return dir / name;
    }

    std::filesystem::path folder;
    std::unique_ptr<SystemPlatform> plat;
    std::unique_ptr<Engine> eng;
    std::unique_ptr<SdlApp> app;
    Node* screen = nullptr;
    std::vector<bool> focusEvents;
};

}  // namespace

TEST_F(Window, TheTitleIsTheAppSetting) {
    Settings::set("app.title", "Probe");
    open();
    EXPECT_STREQ(SDL_GetWindowTitle(app->window()), "Probe");
}

TEST_F(Window, ARunWithAPictureCapturesItsLastFrame) {
    open();
    const std::filesystem::path file = shot("frame-run.png");
    // A picture left by an earlier run, possible when $QUORREL_SHOTS names a lasting folder, would
    // satisfy the existence check without any capture.
    std::filesystem::remove(file);
    const uint64_t before = Time::frameCount();
    const FrameRun run{.frames = 5, .screenshot = file, .paced = false};
    EXPECT_EQ(run.run(*eng, *plat, app.get()), 0);
    EXPECT_EQ(Time::frameCount() - before, 5u) << "the captured frame is the last of the five";
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Window, ARunOnTheClockInFixedStepsMovesTheGameAFrameAtATime) {
    open();
    const double before = Time::unscaledTime();
    const FrameRun run{.frames = 3, .paced = true, .fixedStep = true};
    EXPECT_EQ(run.run(*eng, *plat, app.get()), 0);
    // Each step counts as exactly kFrameTime however long the frame really took, so the total can
    // be compared to within a nanosecond.
    EXPECT_NEAR(Time::unscaledTime() - before, 3 * SdlApp::kFrameTime, 1e-9);
}

// The window takes the renderer it chooses itself and says which, once; whatever a frame brings
// (a change, nothing at all, an expose, a focus change), the window then shows the picture of
// the whole tree drawn afresh.
TEST_F(Window, EveryFrameShowsTheWholePictureOnTheChosenRenderer) {
    // The log is emptied before the window opens, so the count below covers only what this window
    // says.
    Log::setMemoryCapacity(1000);
    Log::clearMemory();
    open();
    int said = 0;
    for (const LogEntry& e : Log::memory())
        said += e.message.find("the window draws with SDL's") != std::string::npos;
    EXPECT_EQ(said, 1) << "the renderer is named once";
    SDL_Renderer* renderer = SDL_GetRenderer(app->window());
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    if (!(info.flags & SDL_RENDERER_SOFTWARE))
        GTEST_SKIP() << "the window draws with " << info.name << ", whose shown pixels cannot be read back";
    auto* label = screen->find("PlayBtn/Label")->get<Text>();
    // The steps run in order on one window, each starting from the picture the last one left. The
    // repeated steps that change nothing would reveal a window that loses its content when there
    // is nothing new to draw.
    const struct {
        const char* what;
        std::function<void()> frame;
    } frames[] = {
        {"a frame", [&] { app->frame(); }},
        {"a text changed",
         [&] {
             label->setText("Changed");
             app->frame();
         }},
        {"nothing", [&] { app->frame(); }},
        {"an expose", [&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        {"the focus lost", [&] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {"the text back",
         [&] {
             label->setText("Play");
             app->frame();
         }},
        {"nothing again", [&] { app->frame(); }},
    };
    for (const auto& f : frames) {
        f.frame();
        // One picture is read back from the window's own renderer and the other is drawn from
        // scratch. Less than one part in a thousand may differ.
        const auto shown = SdlRenderer::readPixels(renderer);
        const auto whole = SdlRenderer::renderOffscreen();
        ASSERT_TRUE(shown && whole) << f.what;
        EXPECT_LT(engine::testing::changedShare(*shown, *whole), 0.001) << "after " << f.what;
    }
}

TEST_F(Window, AClickOnTheDrawnButtonChangesItsText) {
    open();
    // The platform learns its screen size from the window, so layout and drawing work with the
    // same pixels.
    EXPECT_EQ(plat->info.screenWidth, 540) << "the platform's screen is the window's pixels";
    Node* btn = screen->find("PlayBtn");
    auto* label = screen->find("PlayBtn/Label")->get<Text>();
    btn->get<Button>()->onClick.add([label] { label->setText("Clicked!"); });

    const auto before = app->captureFrame();
    ASSERT_TRUE(before);
    ASSERT_TRUE(SdlRenderer::writePng(*before, shot("window-before.png")));
    const SDL_Rect box = screenBox(btn);
    // Finds the byte offset of a pixel half way across the button and an eighth of the way down,
    // near its top edge and away from the middle. With four bytes per pixel, a box at (100, 80) of
    // 200 by 80 in a picture 540 wide gives (90 * 540 + 200) * 4 = 195200. Adding 2 selects the
    // blue byte.
    const size_t mid = (static_cast<size_t>(box.y + box.h / 8) * before->width + box.x + box.w / 2) * 4;
    EXPECT_GT(before->rgba[mid + 2], 200) << "the blue button is drawn";

    mouse(SDL_MOUSEBUTTONDOWN, windowPoint(btn));
    mouse(SDL_MOUSEBUTTONUP, windowPoint(btn));
    EXPECT_EQ(label->text(), "Clicked!");
    const auto after = app->captureFrame();
    ASSERT_TRUE(after);
    ASSERT_TRUE(SdlRenderer::writePng(*after, shot("window-after.png")));
    // Only the button's box is compared, so a change elsewhere in the window cannot make this
    // pass.
    EXPECT_GT(engine::testing::changedShare(*before, *after, {box.x, box.y, box.w, box.h}), 0.03)
        << "the new text shows on the button";
}

TEST_F(Window, FocusAndCloseBecomeLifeCycleEvents) {
    open();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Opening a real window may bring focus events of its own, so only the last two are compared.
    ASSERT_GE(focusEvents.size(), 2u);
    EXPECT_EQ(focusEvents[focusEvents.size() - 2], false);
    EXPECT_EQ(focusEvents.back(), true);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app->run(600);  // returns at once on quit, long before ten seconds
    EXPECT_TRUE(eng->quitRequested());
}

TEST_F(Window, TheDebugOverlayDrawsOnGuiCallbacks) {
    open(true);
    // Taken before the callback is registered, so the overlay is the difference between the two
    // pictures.
    const auto plain = app->captureFrame();
    const int id = DebugGui::onGui([] {
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::Begin("Debug");
        ImGui::TextUnformatted("onGui() test label");
        ImGui::End();
    });
    app->frame();  // a new ImGui window measures itself unseen in its first frame
    const auto withOverlay = app->captureFrame();
    // Removed before the first assertion that can end the test, so a failure does not leave the
    // callback registered.
    DebugGui::remove(id);
    ASSERT_TRUE(plain && withOverlay);
    ASSERT_TRUE(SdlRenderer::writePng(*withOverlay, shot("window-debug.png")));
    EXPECT_GT(engine::testing::changedShare(*plain, *withOverlay, {20, 20, 120, 40}), 0.3);
}

// The X server's client libraries keep threads running at exit, and LeakSanitizer's exit-time
// scan sometimes crashes walking them. Leaks are checked by the unit tests; this program
// keeps AddressSanitizer's other checks.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime looks this function up by its exact name, which is why it has C
    // linkage.
    return "detect_leaks=0";
}
