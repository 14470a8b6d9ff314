// The real game program in a window, played from outside with real pointer events: the proof
// that the window, its input path and its drawing work, not a second suite of screen tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "board/model/BoardHost.h"
#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ImageCompare.h"
#include "engine/testing/VirtualDisplay.h"
#include "foundation/app/GameStart.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "level/GuideLogic.h"
#include "tests/app/integration/XWindow.h"
#include "tests/support/GameTestReset.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace {

using engine::CapturedImage;
using engine::testing::changedShare;
using engine::testing::PixelBox;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";
const std::string kTab1 = "MainUI/toggleGroup/tab1/btn";
const std::string kTab2 = "MainUI/toggleGroup/tab2/btn";

struct Point {
    int x = 0, y = 0;
};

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
    /// The level after Play: three uncovered tiles of one type, the tray's slots, the picture.
    std::vector<PixelBox> triple;
    PixelBox tray;
    std::optional<CapturedImage> level;
};

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.w <= 0) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

Point centre(const PixelBox& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// Share of the pixels that differ clearly between the middle halves of two boxes of one picture:
// two tiles of one type show the same face.
double facesDiffer(const CapturedImage& image, const PixelBox& a, const PixelBox& b) {
    const int w = std::min(a.w, b.w) / 2, h = std::min(a.h, b.h) / 2;
    if (w <= 0 || h <= 0) return 1.0;
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(a.y + a.h / 4 + y) * image.width + a.x + a.w / 4 + x) * 4;
            const size_t j = (static_cast<size_t>(b.y + b.h / 4 + y) * image.width + b.x + b.w / 4 + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(image.rgba[i + c] - image.rgba[j + c]);
            differ += d > 90;
        }
    return static_cast<double>(differ) / (w * h);
}

// The level's board is built and takes taps.
bool levelReady() {
    auto* region = Quorrel::TileRegion::instance;
    auto* manager = Vastrel::UI::UIManager::Instance();
    return region && region->level() && region->host() && region->host()->CanTouch() && manager &&
           manager->GetTopUIName().value_or("") == "GameUI";
}

// Three uncovered tiles of the type with the most of them, nearest the top first.
std::vector<PixelBox> findTriple() {
    std::map<int, std::vector<PixelBox>> byType;
    for (const auto* tile : Quorrel::TileRegion::instance->level()->board.AllMatchTiles) {
        const auto* view = Quorrel::TileRegion::instance->TileOf(*tile);
        if (tile->IsCovered() || !tile->touchable || !tile->OnTileRegion || !view) continue;
        byType[tile->Type].push_back(windowtest::screenBox(*view->node()));
    }
    std::vector<PixelBox> best;
    for (auto& [type, boxes] : byType)
        if (boxes.size() > best.size()) best = boxes;
    if (best.size() < 3) return {};
    best.resize(3);
    return best;
}

class WindowPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!engine::testing::VirtualDisplay::ensure(why))
            GTEST_SKIP() << "the window test needs an X server: " << why;
        if (!windowtest::XWindow::toolsPresent(why))
            GTEST_SKIP() << "the window test cannot drive the window: " << why;
        root = fs::temp_directory_path() / ("quorrel-window-play-" + std::to_string(::getpid()));
        shots = windowtest::besideThisProgram("window-play");
        fs::remove_all(root);
        fs::remove_all(shots);  // no picture of an earlier run left to mislead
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
            // Past the last step of every tutorial.
            data.OtherData.GuideSteps.assign(Quorrel::GuideLogic::GuideCount, 99);
            data.OtherData.Save();
        }
        Quorrel::GameTestReset::ResetAll();
    }

    // Plays the start headless on a copy of the prepared folder, up to the home screen, then
    // Play, up to the level's board.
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

            EXPECT_TRUE(h.tap(kPlay));
            EXPECT_TRUE(h.runUntil(levelReady, 30)) << "headless, Play opens a level that takes taps";
            h.step(120);  // the opening's animations end
            if (levelReady()) {
                out.triple = findTriple();
                for (const auto* slot : Quorrel::BottomRegion::instance->CardList)
                    out.tray = unite(out.tray, windowtest::screenBox(*slot));
                out.level = engine::SdlRenderer::renderOffscreen();
            }
        }
        Quorrel::GameTestReset::ResetAll();
        return out;
    }

    bool launch(std::string& why) {
        return game.launchGame(root / "player" / "data", root / "settings.json", kWidth, kHeight,
                               root / "quorrel.log", why);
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
        EXPECT_TRUE(windowtest::nonBlank(*image)) << name << ": the window shows nothing";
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

TEST_F(WindowPlay, RealClicksTurnThePagesPlayALevelAndClearATriple) {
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
    last = page;

    // Play opens the level: the tray and the board lie where the headless run put them.
    ASSERT_TRUE(layout.level) << "headless, Play led to no level";
    ASSERT_EQ(layout.triple.size(), 3u) << "the level opens with no three uncovered tiles of one type";
    page = clickAndSettle(layout.play, last, "level");
    ASSERT_TRUE(windowtest::waitFor(
        [&] {
            auto now = game.capture();
            return now && changedShare(*now, *layout.level, layout.tray) < 0.02;
        },
        20))
        << "the window shows no level with an empty tray" << gameLog();
    windowtest::sleepFor(1.0);
    const CapturedImage start = shot("level-start");
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(facesDiffer(start, layout.triple[0], layout.triple[i]), 0.1)
            << "tile " << i << " does not look like tile 0: the window's level differs from the headless one";

    // Three taps on them: the tray fills, then the triple vanishes from it.
    last = start;
    for (int i = 0; i < 3; ++i) {
        const auto name = "tap" + std::to_string(i + 1);
        page = clickAndSettle(centre(layout.triple[i]), last, name);
        EXPECT_GT(changedShare(last, page), 0.002) << name << " changes the picture";
        if (i < 2) {
            EXPECT_GT(changedShare(start, page, layout.tray), 0.02) << name << ": the tile is in the tray";
        }
        last = page;
    }
    const bool vanished = windowtest::waitFor(
        [&] {
            auto now = game.capture();
            return now && changedShare(start, *now, layout.tray) < 0.02;
        },
        10);
    page = shot("triple-gone");
    EXPECT_TRUE(vanished) << "the triple never left the tray";
    for (const auto& tile : layout.triple)
        EXPECT_GT(changedShare(start, page, tile), 0.2) << "a tapped tile is still on the board";
    EXPECT_TRUE(game.running()) << "the game is still running" << gameLog();
}
