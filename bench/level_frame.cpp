// One frame of a running level, headless: the shipped level whose board holds nearest 150
// tiles, three tiles of three types in the tray (nearly half of its seven slots), a pointer
// moving over the board. A frame is the engine's whole tick (input, timers, tweens, animators,
// layout) and the hit test a tap would make.
#include <algorithm>
#include <cstdio>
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

namespace {

using engine::testing::Harness;

int stageTiles(const Quorrel::LevelStep& s) {
    int n = 0;
    for (const auto& l : s.UpList) n += int(l.AllTiles.size());
    for (const auto& st : s.DownList) n += int(st.AllTiles.size());
    return n;
}

/// The level after the tutorials whose larger stage is nearest 150 tiles.
int pickLevel() {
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

Quorrel::LevelBoard* board() {
    return Quorrel::TileRegion::instance ? Quorrel::TileRegion::instance->level() : nullptr;
}

engine::Node* tileView(const Quorrel::BoardTile* t, Harness& h) {
    return h.find("Tile" + std::to_string(t->id));
}

/// A tile the player could tap now: uncovered and reached by the hit test at its centre.
bool tappable(const Quorrel::BoardTile* t, Harness& h) {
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
    RunningLevel();
    void frame(int i);
};

RunningLevel::RunningLevel() {
    engine::Log::setStderr(false);
    engine::testing::HarnessOptions o;
    o.settings = {{"ntp.host", ""}};
    h = std::make_unique<Harness>(o);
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

void RunningLevel::frame(int i) {
    engine::InputEvent move;
    move.kind = engine::InputEvent::Kind::PointerMove;
    move.x = pointer.x + float(i % 8);
    move.y = pointer.y;
    h->platform().pushInput(move);
    h->step();
    benchmark::DoNotOptimize(h->hitTest(pointed));
}

RunningLevel* shared() {
    static RunningLevel level;
    return &level;
}

void BM_LevelFrame(benchmark::State& state) {
    RunningLevel* l = shared();
    if (!l->ready) {
        state.SkipWithError(l->failure.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) l->frame(i++);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [] {
        RunningLevel* l = shared();
        if (!l->ready) {
            std::fprintf(stderr, "level_frame: %s\n", l->failure.c_str());
            return 1;
        }
        const bench::Timing t = bench::timed(3000, [&](int i) { l->frame(i); });
        std::printf(
            "level_frame: level %d, %zu tiles on the board, 3 in the tray: %.4f ms per frame "
            "(target: under 0.3 ms)\n",
            l->level, l->tiles, t.msPerRun());
        return 0;
    });
}
