/*
 * Decides the next tap by a depth-first search for the shortest run of taps that puts three tiles
 * of one type in the tray. BackTrace() moves tiles between the up, down and tray lists, keeps the
 * best run in step and touch, and undoes each move on the way back. Solve() then takes the run's
 * first tap or turns to bestDown(). Since step and touch are not reset, each decision needs a new
 * solver.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/AICommon.h"
#include "board/model/AIHelp.h"
#include "board/model/BoardTile.h"
#include "board/model/LevelBoard.h"

namespace solvertest {

using Quorrel::AIMatchTileWrap;
using Quorrel::TilePos;

/// The solver's decision written as plainly as it is described: list scans, a new candidate
/// list at every node, a full tray scan for the triple test. The fast solver must agree with it
/// on every decision.
class PlainSolver {
  public:
    using List = std::vector<AIMatchTileWrap*>;

    explicit PlainSolver(const Quorrel::LevelBoard& board) {
        for (auto& w : Quorrel::AIHelp::GetUpTiles(board)) upTiles.push_back(own(w));
        for (auto& w : Quorrel::AIHelp::GetDownTiles(board)) downTiles.push_back(own(w));
        for (auto& w : Quorrel::AIHelp::GetBarTiles(board)) barTiles.push_back(own(w));
    }

    /// The board tile to tap, or null.
    Quorrel::BoardTile* Solve(int expected) {
        BackTrace(0);
        const int n = int(barTiles.size());
        AIMatchTileWrap* chosen = nullptr;
        if (step != kNone) {
            AIMatchTileWrap* f = touch.front();
            // An up tile is taken only if the run is long enough for `expected` or no down tile
            // has anything in its DownList. With 3 in the tray and a run of 2, an `expected` of 5
            // passes, as 5 < 6, while 6 goes to bestDown(), which may give null.
            if (f->TilePos == TilePos::Down || expected < int(touch.size()) + n + 1 || allClickable())
                chosen = f;
            else
                chosen = bestDown();
        } else if (n + 1 < Quorrel::AICommon::MaxBarTileNum) {
            // No triple is within reach, so a tile is tapped only if a tray cell stays free
            // afterwards.
            chosen = bestDown();
        }
        return chosen ? chosen->MatchTile : nullptr;
    }

  private:
    static constexpr int kNone = 10000;

    // Each copy has its own heap allocation, so the pointers in the lists stay valid while store
    // grows.
    AIMatchTileWrap* own(const AIMatchTileWrap& w) {
        store.push_back(std::make_unique<AIMatchTileWrap>(w));
        return store.back().get();
    }
    static bool contains(const List& l, const AIMatchTileWrap* w) {
        return std::find(l.begin(), l.end(), w) != l.end();
    }
    bool inUp(const Quorrel::BoardTile* t) const {
        return std::any_of(upTiles.begin(), upTiles.end(), [&](auto* w) { return w->MatchTile == t; });
    }
    bool triple() const {
        // The count includes `a` itself, so more than 2 means three alike.
        for (auto* a : barTiles)
            if (std::count_if(barTiles.begin(), barTiles.end(),
                              [&](auto* b) { return b->MatchTile->Type == a->MatchTile->Type; }) > 2)
                return true;
        return false;
    }
    List candidates() const {
        List a, b;
        // UpList belongs to the board, which the search leaves alone, so a covered down tile stays
        // closed for the whole search.
        for (auto* w : downTiles)
            if (w->MatchTile->UpList.empty() && !w->IsSelected)
                (w->MatchTile->DownList.empty() ? b : a).push_back(w);
        for (auto* w : upTiles) {
            const auto& up = w->MatchTile->UpList;
            // An up tile opens once all its covers have left upTiles, so taking a cover during the
            // search frees what lies under it.
            if (up.empty() || std::none_of(up.begin(), up.end(), [&](auto* t) { return inUp(t); }))
                b.push_back(w);
        }
        std::stable_sort(b.begin(), b.end(), [](auto* x, auto* y) {
            const auto dx = x->MatchTile->DownList.size(), dy = y->MatchTile->DownList.size();
            return dx != dy ? dx > dy : x->MatchTile->Layer > y->MatchTile->Layer;
        });
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void moveToBar(AIMatchTileWrap* w) {
        w->IsSelected = true;
        // TilePos keeps naming the list the tile came from while it is in the tray; moveBack() and
        // record() rely on that.
        List& l = w->TilePos == TilePos::Up ? upTiles : downTiles;
        l.erase(std::find(l.begin(), l.end(), w));
        barTiles.push_back(w);
    }
    void moveBack(AIMatchTileWrap* w) {
        barTiles.erase(std::find(barTiles.begin(), barTiles.end(), w));
        (w->TilePos == TilePos::Up ? upTiles : downTiles).push_back(w);
        w->IsSelected = false;
    }
    // True if the kept run's first tap has its type three times among the original tray tiles and
    // the run: one in the tray and two in touch make 3. Tiles the search has moved to the tray are
    // skipped, since they belong to the current run.
    bool firstTouchSame() const {
        if (touch.empty()) return false;
        const int type = touch.front()->MatchTile->Type;
        int n = 0;
        for (auto* w : barTiles) n += w->TilePos == TilePos::Bar && w->MatchTile->Type == type;
        for (auto* w : touch) n += w->MatchTile->Type == type;
        return n > 2;
    }
    void record(int s) {
        List touches;
        // Moves append to the tray, so this list is in tap order and its front is the first tap.
        for (auto* w : barTiles)
            if (w->TilePos != TilePos::Bar) touches.push_back(w);
        if (step < s) return;
        // A shorter run wins; one of equal length replaces the kept run only if firstTouchSame()
        // fails for that one.
        if (step > s || !firstTouchSame()) {
            step = s;
            touch = touches;
        }
    }
    void BackTrace(int s) {
        if (triple()) {
            record(s);
            return;
        }
        // With step at 3, nodes at depth 2 still expand, so other runs of 3 reach record() but
        // none of 4 does.
        if (s < step && int(barTiles.size()) < Quorrel::AICommon::MaxBarTileNum) {
            for (auto* c : candidates()) {
                moveToBar(c);
                BackTrace(s + 1);
                moveBack(c);
            }
        }
    }
    bool allClickable() const {
        return std::none_of(downTiles.begin(), downTiles.end(),
                            [](auto* w) { return !w->MatchTile->DownList.empty(); });
    }
    // Chooses among the open down tiles with a non-empty DownList by three keys in turn, each
    // splitting only the ties of the one before. Null if there is no such tile.
    AIMatchTileWrap* bestDown() {
        const List clickable = candidates();
        List c;
        for (auto* w : clickable)
            if (w->TilePos == TilePos::Down && !w->MatchTile->DownList.empty()) c.push_back(w);
        if (c.empty()) return nullptr;
        auto count = [](const List& l, int type) {
            return int(
                std::count_if(l.begin(), l.end(), [&](auto* w) { return w->MatchTile->Type == type; }));
        };
        const int room = Quorrel::AICommon::MaxBarTileNum - int(barTiles.size());
        // Keeps only the tiles with the highest key; true once a single one is left.
        auto rank = [&](auto key) {
            std::stable_sort(c.begin(), c.end(), [&](auto* x, auto* y) { return key(x) > key(y); });
            const int top = key(c.front());
            c.erase(std::remove_if(c.begin(), c.end(), [&](auto* w) { return key(w) != top; }), c.end());
            return c.size() == 1;
        };
        // A copy, because rank() sorts and shrinks c while the key is still counting.
        const List all = c;
        if (rank([&](auto* w) {
                return count(barTiles, w->MatchTile->Type) + count(all, w->MatchTile->Type);
            }))
            return c.front();
        if (rank([&](auto* w) { return count(clickable, w->MatchTile->Type); })) return c.front();
        // The last key, so its result is not needed: remaining ties go to the first in candidate
        // order.
        rank([&](auto* w) {
            int n = 0;
            for (auto* u : upTiles)
                n += u->MatchTile->Type == w->MatchTile->Type &&
                     Quorrel::AICommon::CalcStepNum(*u->MatchTile) <= room;
            return n;
        });
        return c.front();
    }

    std::vector<std::unique_ptr<AIMatchTileWrap>> store;
    List upTiles, downTiles, barTiles;
    int step = kNone;
    List touch;
};

}  // namespace solvertest
