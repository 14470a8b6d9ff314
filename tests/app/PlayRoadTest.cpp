// The main road a new player walks, headless and through the real hit test, with a picture of
// every screen on it at the phone's two common sizes, and of the home screen in a landscape
// window too. The pictures go to $QUORREL_SHOTS, or to "screenshots" beside the test program
// (the build folder); they are looked at, not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "tests/app/AppFixture.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

using engine::testing::Harness;

namespace {

const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
std::string top() {
    return ui().GetTopUIName().value_or("");
}
Quorrel::GameCtrl& ctrl() {
    return Quorrel::GameCtrl::Instance();
}
Quorrel::PlayerData& player() {
    return Quorrel::DataMng::Instance().PlayerData;
}

/// The node's rect in world units.
engine::Rect worldRect(const engine::Node* n) {
    const engine::Rect r = n->rect();
    const engine::Vec2 a = n->localToWorld().apply(r.min()), b = n->localToWorld().apply(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
bool overlap(const engine::Node* p, const engine::Node* q) {
    const engine::Rect a = worldRect(p), b = worldRect(q);
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::filesystem::path shotFolder() {
    if (const char* env = std::getenv("QUORREL_SHOTS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots" / "road";
}

/// Drives the game as a player would: taps only what the hit test reaches, waits for screens to
/// finish opening, and photographs the screen at 540 × 960 and 1080 × 1920.
class Road {
  public:
    explicit Road(Harness& h) : h(h), folder(shotFolder()) { std::filesystem::create_directories(folder); }

    /// `landscape` adds a 1200 × 800 window, wider than the screen is laid out for.
    void shot(const std::string& name, bool landscape = false) {
        auto& device = h.platform().info;
        const int w = device.screenWidth, hgt = device.screenHeight;
        std::vector<std::pair<int, int>> sizes{{540, 960}, {1080, 1920}};
        if (landscape) sizes.emplace_back(1200, 800);
        for (auto [sw, sh] : sizes) {
            device.screenWidth = sw;
            device.screenHeight = sh;
            EXPECT_TRUE(h.screenshot(folder / (name + "-" + std::to_string(sw) + ".png"))) << name;
        }
        device.screenWidth = w;
        device.screenHeight = hgt;
    }

    engine::Node* screen(const std::string& name) const {
        auto* s = ui().GetUIByName(name);
        return s ? s->node() : nullptr;
    }
    /// A shown node named `name` inside screen `screenName`, or null.
    engine::Node* shown(const std::string& screenName, const std::string& name) const {
        engine::Node* s = screen(screenName);
        engine::Node* n = s ? s->findDeep(name) : nullptr;
        return n && n->activeInHierarchy() ? n : nullptr;
    }
    /// The screen is on top, its opening is over and it takes taps.
    bool ready(const std::string& name, double seconds = 5) {
        return h.runUntil(
            [&] {
                auto* s = ui().GetUIByName(name);
                engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
                return s && top() == name && s->canClick && !(musk && musk->activeInHierarchy());
            },
            seconds);
    }
    /// Taps the first of `names` shown in the screen (waiting a little for one to appear).
    bool tapIn(const std::string& screenName, std::initializer_list<const char*> names) {
        engine::Node* target = nullptr;
        h.runUntil(
            [&] {
                for (const char* n : names)
                    if ((target = shown(screenName, n))) return true;
                return false;
            },
            3);
        if (!target) {
            ADD_FAILURE() << "nothing to tap in " << screenName << " (first asked: " << *names.begin() << ")";
            return false;
        }
        return h.tap(target->path());
    }

    std::string text(const std::string& screenName, const std::string& name) const {
        engine::Node* n = shown(screenName, name);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text " + name + ">";
    }
    /// One answer to the tutorial overlay: its OK, the tool button it lifted, or its mask.
    void followTutorial() {
        const std::pair<const char*, const char*> answers[] = {{"GuideUI", "WithButtonOKBtn"},
                                                               {"GameUI", "HintBtn"},
                                                               {"GameUI", "ShuffleBtn"},
                                                               {"GameUI", "MagnetBtn"},
                                                               {"GuideUI", "MaskBtn"}};
        for (auto [screenName, name] : answers) {
            engine::Node* n = shown(screenName, name);
            engine::Node* hit = n ? h.hitTest(n->path()) : nullptr;
            if (hit && (hit == n || hit->isChildOf(n))) {
                h.tap(n->path());
                h.step(30);
                return;
            }
        }
        h.step(10);
    }

    static Quorrel::LevelBoard* board() {
        auto* region = Quorrel::TileRegion::instance;
        return region ? region->level() : nullptr;
    }
    static int inTray(int type) {
        int n = 0;
        for (const auto* t : board()->tray.MatchTileList) n += t->Type == type;
        return n;
    }
    /// Taps one uncovered tile the hit test reaches: to make triples (`win`) or to fill the tray
    /// without one. False when no tile could be tapped.
    bool tapTile(bool win) {
        Quorrel::LevelBoard* b = board();
        if (!b) return false;
        Quorrel::BoardTile* best = nullptr;
        int bestScore = -1;
        for (Quorrel::BoardTile* t : b->board.UpTiles) {
            if (t->IsCovered()) continue;
            const int held = inTray(t->Type);
            const int score = win ? held : (held < 2 ? 2 - held : 0);
            if (score > bestScore) {
                engine::Node* view = h.find("Tile" + std::to_string(t->id));
                engine::Node* hit = view ? h.hitTest(view->path()) : nullptr;
                if (!hit || !(hit == view || hit->isChildOf(view))) continue;
                best = t;
                bestScore = score;
            }
        }
        if (!best) return false;
        const bool ok = h.tap(h.find("Tile" + std::to_string(best->id))->path());
        h.runUntil([&] { return !board() || !board()->tray.CheckMatchTileListMoving(); }, 3);
        return ok;
    }

  private:
    Harness& h;
    std::filesystem::path folder;
};

}  // namespace

TEST(PlayRoad, FreshStartWinLossPauseSettingsAndLivesEachScreenOnTopWhenItShould) {
    Harness h(apptest::offline());
    Road road(h);

    h.engine().start("Main");
    ASSERT_TRUE(h.runUntil([] { return top() == "LoadingUI"; }, 3));
    h.step(20);
    road.shot("01-loading");

    // A fresh record goes straight into level 1 and its tutorial.
    ASSERT_TRUE(h.runUntil([] { return Quorrel::GameStart::IsStarted && ctrl().isGaming; }, 30));
    EXPECT_EQ(ctrl().PlayingLevelId, 1);
    ASSERT_TRUE(h.runUntil([&] { return road.shown("GuideUI", "NoButtonPanel") != nullptr; }, 10))
        << "the tutorial's first page; top is " << top();
    h.step(30);
    road.shot("02-level1-tutorial");

    for (int taps = 0; taps < 60 && !ui().GetUIByName("LevelclearUI"); ++taps) {
        if (engine::Node* mask = road.shown("GuideUI", "MaskBtn"); mask && h.hitTest(mask->path()) == mask) {
            ASSERT_TRUE(h.tap(mask->path()));
            h.step(10);
        } else if (!road.tapTile(true)) {
            h.step(10);
        }
    }
    ASSERT_TRUE(road.ready("LevelclearUI", 10)) << "top is " << top();
    auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(
        h.runUntil([&] { return clear->getCanClick() && road.shown("LevelclearUI", "ContinueBtn"); }, 10));
    h.step(30);
    road.shot("03-level-clear");
    EXPECT_EQ(player().Level, 2);

    // Home, an hour later: the first run's unlimited lives are over.
    ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();
    h.jump(61 * 60);
    h.step(30);
    road.shot("04-home", true);

    ASSERT_TRUE(road.tapIn("MainUI", {"SettingBtn"}));
    ASSERT_TRUE(road.ready("MenuUI"));
    EXPECT_EQ(road.text("MenuUI", "TextTitle"), "Settings");
    road.shot("05-home-menu");
    ASSERT_TRUE(road.tapIn("MenuUI", {"CloseBtn"}));
    ASSERT_TRUE(road.ready("MainUI"));

    // Level 2, with the hint's tutorial.
    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(h.runUntil([] { return ctrl().isGaming && ctrl().PlayingLevelId == 2; }, 10));
    ASSERT_TRUE(h.runUntil([] { return top() == "GuideUI" || (top() == "GameUI" && ctrl().canClick); }, 10));
    h.step(30);
    road.shot("06-level2");
    engine::Node* panel = road.shown("GuideUI", "NoButtonPanel");
    engine::Node* hint = road.shown("GameUI", "HintBtn");
    ASSERT_TRUE(panel && hint);
    EXPECT_FALSE(overlap(panel, hint)) << "the tutorial's text hides the button it asks for";
    for (int i = 0; i < 10 && ui().GetUIByName("GuideUI"); ++i) road.followTutorial();
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI" && ctrl().canClick; }, 5)) << "top is " << top();

    ASSERT_TRUE(road.tapIn("GameUI", {"SettingBtn"}));
    ASSERT_TRUE(road.ready("MenuUI"));
    EXPECT_EQ(road.text("MenuUI", "TextTitle"), "Paused");
    road.shot("07-pause-menu");
    ASSERT_TRUE(road.tapIn("MenuUI", {"CloseBtn"}));
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI" && ctrl().canClick; }, 5));

    // The next levels, tapped to fill the tray without a triple, until one is lost. The early
    // levels help the player, so some of them are won on the way.
    for (int taps = 0; taps < 400 && !ui().GetUIByName("OutOfSpaceUI"); ++taps) {
        if (ui().GetUIByName("LevelclearUI")) {
            ASSERT_TRUE(road.ready("LevelclearUI", 10));
            auto* won = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
            ASSERT_TRUE(h.runUntil([&] { return won->getCanClick(); }, 10));
            ASSERT_TRUE(road.tapIn("LevelclearUI", {"ContinueBtn"}));
            const int next = player().Level;
            ASSERT_TRUE(h.runUntil([&] { return ctrl().isGaming && ctrl().PlayingLevelId == next; }, 10));
            ASSERT_TRUE(
                h.runUntil([] { return top() == "GuideUI" || (top() == "GameUI" && ctrl().canClick); }, 10));
            h.step(30);
            road.shot("08-level" + std::to_string(next));
        } else if (ui().GetUIByName("GuideUI")) {
            road.followTutorial();
        } else if (!road.tapTile(false)) {
            h.step(10);
        }
    }
    ASSERT_TRUE(road.ready("OutOfSpaceUI", 10)) << "top is " << top();
    h.step(30);
    road.shot("09-out-of-space");
    // The dialog leaves the level's title readable and the full tray in sight.
    engine::Node* dialogShop = road.shown("OutOfSpaceUI", "ShopBtn");
    engine::Node* dialog = road.shown("OutOfSpaceUI", "Panel");
    engine::Node* title = road.shown("GameUI", "LevelText");
    engine::Node* tray = road.shown("GameUI", "TrayBg");
    ASSERT_TRUE(dialogShop && dialog && title && tray);
    EXPECT_FALSE(overlap(dialogShop, title));
    EXPECT_FALSE(overlap(dialog, tray));

    ASSERT_TRUE(road.tapIn("OutOfSpaceUI", {"GiveUpBtn"}));
    int page = 0;
    while (page < 4 && road.ready("LevelFailUI")) {
        h.step(30);
        road.shot("10-fail-page" + std::to_string(++page));
        ASSERT_TRUE(road.tapIn("LevelFailUI", {"cancelBtn", "cancelBtnN"}));
        h.step(30);
        if (!ui().GetUIByName("LevelFailUI")) break;
    }
    EXPECT_GE(page, 1) << "the fail pages came";
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();
    EXPECT_FALSE(ctrl().isGaming);

    // With no lives left Play opens the lives screen.
    player().Life = 0;
    player().LostLifeTime = Vastrel::DateTimeUtil::Now();
    player().Save();
    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(road.ready("LifeUI")) << "top is " << top();
    EXPECT_FALSE(ctrl().isGaming);
    road.shot("11-lives");
}
