#include "tools/GreedyPicker.h"

#include <map>
#include <vector>

#include "board/model/BoardHost.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

namespace {

/// The host of a tool run: records the ending and nothing else.
class CheckHost : public BoardHost {
  public:
    explicit CheckHost(bool onlyLevel2) : onlyLevel2(onlyLevel2) {}
    void Finish(float /*delay*/) override { finished = true; }
    void OpenOutOfSpace() override { full = true; }
    bool IsOnlyLevel2() const override { return onlyLevel2; }
    // The board reports the step between the tray taking the tile and the rules running.
    void RecordStep() override {
        if (watcher && picking) watcher->BeforeRules(*board, *picking);
    }
    bool finished = false;
    bool full = false;
    GreedyPicker::Watcher* watcher = nullptr;
    LevelBoard* board = nullptr;
    BoardTile* picking = nullptr;

  private:
    bool onlyLevel2;
};

std::vector<BoardTile*> pickable(const LevelBoard& board) {
    std::vector<BoardTile*> out;
    for (BoardTile* t : board.board.AllMatchTiles)
        if (t->touchable) out.push_back(t);
    for (const auto& column : board.tray.MagnetTileList)
        if (!column.empty() && column.back()->touchable) out.push_back(column.back());
    return out;
}

}  // namespace

BoardTile* GreedyPicker::Choose(const LevelBoard& board) {
    const auto candidates = pickable(board);
    if (candidates.empty()) return nullptr;
    std::map<int, int> inTray;
    for (const BoardTile* t : board.tray.MatchTileList) ++inTray[t->Type];
    for (const BoardTile* t : board.tray.matchedTileList) --inTray[t->Type];
    std::map<int, int> visible;
    for (const BoardTile* t : candidates) ++visible[t->Type];
    const int free = board.tray.maxSlot - board.tray.FreeCount();

    // What a player sees of the layout: how many tiles lying only under this one it opens.
    auto opens = [](const BoardTile* t) {
        int n = 0;
        for (const BoardTile* below : t->DownList)
            if (below->UpList.size() == 1 && below->UpList.front() == t) ++n;
        return n;
    };
    // A triple the visible tiles complete within the free slots wins, the fewest picks first;
    // otherwise a tile that opens the board and joins a type already held; a tile that would
    // fill the last slot without completing comes last.
    BoardTile* best = nullptr;
    long bestScore = 0;
    for (BoardTile* t : candidates) {
        const int held = inTray[t->Type] % 3;
        const int need = 3 - held;
        long score;
        if (visible[t->Type] >= need && need <= free)
            score = 100000 - 1000 * need + opens(t);
        else if (free <= 1)
            score = 1 + opens(t);
        else
            score =
                10000 + 100 * held + 10 * opens(t) + visible[t->Type] - (free <= 2 && held == 0 ? 5000 : 0);
        if (!best || score > bestScore) {
            best = t;
            bestScore = score;
        }
    }
    return best;
}

GreedyPicker::Outcome GreedyPicker::Play(const MatchLevelData& level, bool onlyLevel2,
                                         std::optional<float> ruleDifficulty, Watcher* watcher) {
    CheckHost host(onlyLevel2);
    LevelBoard board(host);
    host.watcher = watcher;
    host.board = &board;
    if (ruleDifficulty) {
        board.RunTileRules = true;
        board.IsAdjust = true;
        board.Difficulty = *ruleDifficulty;
    }
    board.Begin(level);
    Outcome out;
    int tiles = 0;
    for (const LevelStep* s : {&level.Step1, &level.Step2}) {
        for (const auto& l : s->UpList) tiles += int(l.AllTiles.size());
        for (const auto& d : s->DownList) tiles += int(d.AllTiles.size());
    }
    while (!host.finished && !host.full) {
        if (out.picks > tiles) {
            out.ending = "too long";
            return out;
        }
        BoardTile* t = Choose(board);
        if (!t) {
            out.ending = "stuck";
            return out;
        }
        host.picking = t;
        board.AI_OnSelectCard(*t);
        host.picking = nullptr;
        if (watcher) watcher->AfterPick(board);
        ++out.picks;
    }
    out.won = host.finished;
    out.ending = host.finished ? "won" : "tray full";
    return out;
}

}  // namespace Quorrel
