#pragma once
// A player on the road through the game's screens: taps only what the hit test reaches, waits
// for screens to finish opening, and photographs them at the phone's two common sizes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace apptest {

/// The pictures go to $QUORREL_SHOTS, or to "screenshots/road" beside the test program.
inline std::filesystem::path shotFolder() {
    if (const char* env = std::getenv("QUORREL_SHOTS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots" / "road";
}

/// Drives the game as a player would: taps only what the hit test reaches, waits for screens to
/// finish opening, and photographs the screen at 540 × 960 and 1080 × 1920.
class Road {
  public:
    using Harness = engine::testing::Harness;

    explicit Road(Harness& h) : h(h), folder(shotFolder()) { std::filesystem::create_directories(folder); }

    static Vastrel::UI::UIManager& ui() { return *Vastrel::UI::UIManager::Instance(); }
    static std::string top() { return ui().GetTopUIName().value_or(""); }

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

    /// Makes triples, tapping the tutorial's mask when it asks, until the level is won or
    /// `maxTaps` taps are spent.
    void winTappingTheTutorialMask(int maxTaps) {
        for (int taps = 0; taps < maxTaps && !ui().GetUIByName("LevelclearUI"); ++taps) {
            if (engine::Node* mask = shown("GuideUI", "MaskBtn"); mask && h.hitTest(mask->path()) == mask) {
                EXPECT_TRUE(h.tap(mask->path()));
                h.step(10);
            } else if (!tapTile(true)) {
                h.step(10);
            }
        }
    }

    /// From the running level, fills the tray without a triple until a level is lost, answering
    /// the tutorials and going on after the levels the early help wins; true once the full-tray
    /// dialog is on top. `won` counts the wins on the way.
    bool fillTheTrayUntilLost(int& won, int maxTaps = 400) {
        auto& ctrl = Quorrel::GameCtrl::Instance();
        for (int taps = 0; taps < maxTaps && !ui().GetUIByName("OutOfSpaceUI"); ++taps) {
            if (auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"))) {
                if (!ready("LevelclearUI", 10) || !h.runUntil([&] { return clear->getCanClick(); }, 10) ||
                    !tapIn("LevelclearUI", {"ContinueBtn"}))
                    return false;
                ++won;
                h.runUntil(
                    [&] { return ctrl.isGaming && ctrl.canClick && !ui().GetUIByName("LevelclearUI"); }, 10);
            } else if (ui().GetUIByName("GuideUI")) {
                followTutorial();
            } else if (!tapTile(false)) {
                h.step(10);
            }
        }
        return ready("OutOfSpaceUI", 10);
    }

  private:
    Harness& h;
    std::filesystem::path folder;
};

}  // namespace apptest
