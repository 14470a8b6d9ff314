#pragma once
// A running level for the frame benchmarks, headless: the shipped level whose board holds
// nearest 150 tiles, three tiles of three types in the tray (nearly half of its seven slots), a
// pointer moving over the board.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "bench/BenchMain.h"
#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "foundation/app/GameStart.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace bench {

using engine::testing::Harness;

inline int stageTiles(const Quorrel::LevelStep& s) {
    int n = 0;
    for (const auto& l : s.UpList) n += int(l.AllTiles.size());
    for (const auto& st : s.DownList) n += int(st.AllTiles.size());
    return n;
}

/// The level after the tutorials whose larger stage is nearest 150 tiles.
inline int pickLevel() {
    auto& chapters = Quorrel::LogicMng::Instance().ChapterLogic;
    int best = 0, bestTiles = 0;
    for (int id = 5; id <= chapters.GetNormalTableLastLevel(); ++id) {
        const auto d = chapters.GetMatchLevelData(id);
        if (!d) continue;
        const int n = std::max(stageTiles(d->Step1), stageTiles(d->Step2));
        if (best == 0 || std::abs(n - 150) < std::abs(bestTiles - 150)) {
            best = id;
            bestTiles = n;
        }
    }
    return best;
}

inline Quorrel::LevelBoard* board() {
    return Quorrel::TileRegion::instance ? Quorrel::TileRegion::instance->level() : nullptr;
}

inline engine::Node* tileView(const Quorrel::BoardTile* t, Harness& h) {
    return h.find("Tile" + std::to_string(t->id));
}

/// A tile the player could tap now: uncovered and reached by the hit test at its centre.
inline bool tappable(const Quorrel::BoardTile* t, Harness& h) {
    if (t->IsCovered()) return false;
    engine::Node* view = tileView(t, h);
    engine::Node* hit = view ? h.hitTest(view->path()) : nullptr;
    return hit && (hit == view || hit->isChildOf(view));
}

struct RunningLevel {
    std::unique_ptr<Harness> h;
    int level = 0;
    size_t tiles = 0;
    std::string pointed;  // the tile the pointer moves over and the hit test aims at
    engine::Vec2 pointer;
    bool ready = false;
    std::string failure = "not set up";  // what stopped the set-up, for the report
    /// Sets the level up on a screen of width × height pixels (the platform's own size when 0).
    explicit RunningLevel(int width = 0, int height = 0);
    void frame(int i);
};

inline RunningLevel::RunningLevel(int width, int height) {
    engine::Log::setStderr(false);
    engine::testing::HarnessOptions o;
    o.settings = {{"ntp.host", ""}};
    h = std::make_unique<Harness>(o);
    if (width > 0 && height > 0) {
        h->platform().info.screenWidth = width;
        h->platform().info.screenHeight = height;
    }
    h->engine().start("Main");
    failure = "the game did not start";
    if (!h->runUntil([] { return Quorrel::GameStart::IsStarted; }, 30)) return;
    auto& ctrl = Quorrel::GameCtrl::Instance();
    // A fresh record starts level 1 and its tutorial: leave both for home.
    h->runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 10);
    ctrl.Quit(false);
    if (Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI")) Quorrel::UIHelp::Close("GuideUI");
    Quorrel::UIHelp::Open("MainUI");
    h->step(60);

    level = pickLevel();
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    player.Level = level;
    player.Save();
    ctrl.startOvalo(true);
    failure = "level " + std::to_string(level) + " did not open for taps";
    if (!h->runUntil([&] { return ctrl.canClick && board(); }, 10)) return;
    h->step(120);  // the opening tweens are over

    // Three tiles of three types: the tray nearly half full and no triple to clear it.
    std::set<int> types;
    for (int taken = 0; taken < 3;) {
        Quorrel::BoardTile* pick = nullptr;
        for (Quorrel::BoardTile* t : board()->board.UpTiles)
            if (!types.count(t->Type) && tappable(t, *h)) {
                pick = t;
                break;
            }
        failure = "no tile of a new type to tap after " + std::to_string(taken);
        if (!pick || !h->tap(tileView(pick, *h)->path())) return;
        types.insert(pick->Type);
        ++taken;
        h->runUntil([] { return !board()->tray.CheckMatchTileListMoving(); }, 3);
    }
    h->step(60);
    tiles = board()->board.AllMatchTiles.size();
    for (Quorrel::BoardTile* t : board()->board.UpTiles)
        if (tappable(t, *h)) {
            engine::Node* view = tileView(t, *h);
            pointed = view->path();
            pointer = engine::Canvas::worldToScreen(view->position());
            break;
        }
    failure = "the tray holds " + std::to_string(board()->tray.MatchTileList.size()) + " tiles";
    ready = !pointed.empty() && board()->tray.MatchTileList.size() == 3;
}

inline void RunningLevel::frame(int i) {
    engine::InputEvent move;
    move.kind = engine::InputEvent::Kind::PointerMove;
    move.x = pointer.x + float(i % 8);
    move.y = pointer.y;
    h->platform().pushInput(move);
    h->step();
    benchmark::DoNotOptimize(h->hitTest(pointed));
}

}  // namespace bench
