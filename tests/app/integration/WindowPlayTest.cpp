// The real game program in a window, played from outside with real pointer events: the proof
// that the window, its input path and its drawing work, not a second suite of screen tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ImageCompare.h"
#include "engine/testing/VirtualDisplay.h"
#include "foundation/app/GameStart.h"
#include "foundation/app/GameTestReset.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "tests/app/integration/XWindow.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace {

using engine::CapturedImage;
using engine::testing::changedShare;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";
const std::string kTab1 = "MainUI/toggleGroup/tab1/btn";
const std::string kTab2 = "MainUI/toggleGroup/tab2/btn";

struct Point {
    int x = 0, y = 0;
};

// A picture with something drawn on it: no one colour covers nearly all of it.
bool nonBlank(const CapturedImage& image) {
    const size_t pixels = image.rgba.size() / 4;
    if (pixels == 0) return false;
    size_t same = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d += std::abs(image.rgba[p * 4 + c] - image.rgba[c]);
        same += d <= 30;
    }
    return same < pixels * 95 / 100;
}

// The build folder: the game program sits beside this test program.
fs::path here() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The home screen's open animation is over and its buttons answer.
bool homeReady() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* home = manager ? manager->GetUIByName("MainUI") : nullptr;
    engine::Node* musk = home ? home->node()->find("Musk") : nullptr;
    return home && home->canClick && !(musk && musk->activeInHierarchy()) &&
           manager->GetTopUIName().value_or("") == "MainUI";
}

// The game at the window's size, headless: where its widgets lie and what the home screen
// looks like, from the same layout code the window runs.
struct Layout {
    Point play, tab1, tab2;
    std::optional<CapturedImage> home;
};

class WindowPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!engine::testing::VirtualDisplay::ensure(why))
            GTEST_SKIP() << "the window test needs an X server: " << why;
        if (!windowtest::XWindow::toolsPresent(why))
            GTEST_SKIP() << "the window test cannot drive the window: " << why;
        root = fs::temp_directory_path() / ("quorrel-window-play-" + std::to_string(::getpid()));
        shots = here() / "window-play";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::create_directories(shots);
        // No clock server: the trusted clock gives up at once instead of going out to the network.
        std::ofstream(root / "settings.json") << R"({"ntp": {"host": ""}})";
    }
    void TearDown() override {
        game.stop();
        Quorrel::GameTestReset::ResetAll();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A headless run on `folder`, whose records lie in its "data" folder.
    engine::testing::HarnessOptions headless(const fs::path& folder) const {
        engine::testing::HarnessOptions o;
        o.scene = "";
        o.folder = folder;
        o.settings = {{"ntp.host", ""}};
        return o;
    }

    // A player who has come back: past the first level, every tutorial seen, lives full.
    void preparePlayer() {
        Quorrel::GameTestReset::ResetAll();
        {
            engine::testing::Harness h(headless(root / "player"));
            h.platform().wallClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
            ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
            auto& data = Quorrel::DataMng::Instance();
            data.PlayerData.Level = 2;
            data.PlayerData.Save();
            data.OtherData.GuideSteps.assign(8, 99);
            data.OtherData.Save();
        }
        Quorrel::GameTestReset::ResetAll();
    }

    // Plays the start headless on a copy of the prepared folder, up to the home screen.
    Layout measure() {
        Layout out;
        fs::copy(root / "player", root / "measure", fs::copy_options::recursive);
        Quorrel::GameTestReset::ResetAll();
        {
            engine::testing::Harness h(headless(root / "measure"));
            h.platform().info.screenWidth = kWidth;
            h.platform().info.screenHeight = kHeight;
            h.engine().start("Main");
            EXPECT_TRUE(h.runUntil([] { return Quorrel::GameStart::IsStarted; }, 30));
            EXPECT_TRUE(h.runUntil(homeReady, 30)) << "headless, the start ends on the home screen";
            h.step(60);
            auto at = [&h](const std::string& path) {
                engine::Node* n = h.find(path);
                EXPECT_TRUE(n) << path;
                const auto p = n ? h.screenCenter(n) : engine::Vec2{};
                return Point{static_cast<int>(p.x), static_cast<int>(p.y)};
            };
            out.play = at(kPlay);
            out.tab1 = at(kTab1);
            out.tab2 = at(kTab2);
            out.home = engine::SdlRenderer::renderOffscreen();
        }
        Quorrel::GameTestReset::ResetAll();
        return out;
    }

    bool launch(std::string& why) {
        const fs::path program = here() / "quorrel";
        return game.launch({program.string(), "--data", (root / "player" / "data").string(), "--settings",
                            (root / "settings.json").string(), "--window",
                            std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                           // The X libraries keep allocations to the end; leaks are the unit tests' job.
                           // What the GL renderer draws on Xvfb never reaches the X framebuffer that
                           // import reads (it stays black), so the window draws in software.
                           {"ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=x11",
                            "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"},
                           root / "quorrel.log", 30, why);
    }

    // The end of the game's output, for failure messages.
    std::string gameLog() const {
        std::ifstream in(root / "quorrel.log");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return "\n--- the game's output ends:\n" + text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    }

    // A picture of the window, kept in the build folder to look at.
    CapturedImage shot(const std::string& name) {
        auto image = game.capture();
        EXPECT_TRUE(image) << "no picture of the window for " << name;
        if (!image) return {};
        engine::SdlRenderer::writePng(*image, shots / (std::to_string(++shotCount) + "-" + name + ".png"));
        EXPECT_TRUE(nonBlank(*image)) << name << ": the window shows nothing";
        return *image;
    }

    // Clicks and waits until the window's picture moves away from `before` and settles.
    CapturedImage clickAndSettle(Point at, const CapturedImage& before, const std::string& name) {
        EXPECT_TRUE(game.click(at.x, at.y)) << name;
        std::optional<CapturedImage> last;
        windowtest::waitFor(
            [&] {
                auto now = game.capture();
                if (!now) return false;
                const bool moved = changedShare(before, *now) > 0.01;
                const bool settled = last && changedShare(*last, *now) < 0.002;
                last = std::move(now);
                return moved && settled;
            },
            10);
        return shot(name);
    }

    fs::path root, shots;
    windowtest::XWindow game;
    int shotCount = 0;
};

}  // namespace

TEST_F(WindowPlay, TheHomeScreenAnswersRealClicks) {
    preparePlayer();
    if (HasFatalFailure()) return;
    const Layout layout = measure();
    ASSERT_TRUE(layout.home) << "the headless home screen could not be drawn";
    engine::SdlRenderer::writePng(*layout.home, shots / "headless-home.png");

    std::string why;
    ASSERT_TRUE(launch(why)) << why;
    // The loading screen gives way to the home screen the headless run drew.
    const bool home = windowtest::waitFor(
        [&] {
            auto now = game.capture();
            return now && changedShare(*now, *layout.home) < 0.05;
        },
        40);
    CapturedImage last = shot("home");
    ASSERT_TRUE(home) << "the window never showed the home screen; it differs from the headless one in "
                      << changedShare(last, *layout.home) * 100 << "% of its pixels (" << last.width << "x"
                      << last.height << " against " << layout.home->width << "x" << layout.home->height << ")"
                      << gameLog();

    CapturedImage page = clickAndSettle(layout.tab2, last, "tab2");
    EXPECT_GT(changedShare(last, page), 0.05) << "the second tab turns the page";
    last = page;
    page = clickAndSettle(layout.tab1, last, "tab1");
    EXPECT_GT(changedShare(last, page), 0.05) << "the first tab turns back";
    EXPECT_LT(changedShare(page, *layout.home), 0.05) << "back on the page with Play";
    EXPECT_TRUE(game.running()) << "the game is still running";
}
