// The hint tool: completes a triple by flying the missing tiles into the tray, found by peeling
// copies of the cover lists so the real board is never touched by the search.

#include <algorithm>
#include <map>

#include "board/model/BoardHost.h"
#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"
#include "board/view/MonoUtils.h"
#include "board/model/TrayModel.h"

namespace Quorrel {

namespace {

bool holds(const std::vector<BoardTile*>& list, const BoardTile* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

void copyLists(BoardTile& t) {
    t.CopyUpList = t.UpList;
    t.CopyDownList = t.DownList;
}

/// The tiles of `list` nothing lies on in the copies, taken away from the copies and the list.
std::vector<BoardTile*> peel(std::vector<BoardTile*>& list) {
    std::vector<BoardTile*> shown;
    for (BoardTile* t : list)
        if (t->CopyUpList.empty()) shown.push_back(t);
    // Removal waits until the scan is over, so one call gives one layer: with A on B on C, the
    // first call returns A and the second B.
    for (BoardTile* t : shown) {
        for (BoardTile* below : t->CopyDownList) std::erase(below->CopyUpList, t);
        std::erase(list, t);
    }
    return shown;
}

}  // namespace

// Starts a fresh search. GetShownTiles empties the hint lists and the copied covers as it goes, so
// results from an earlier search would otherwise leak into the next.
void BoardModel::SetCopyUpList() {
    for (BoardTile* t : AllMatchTiles) copyLists(*t);
    HintUpTiles = UpTiles;
    HintDownTiles = DownTiles;
}

std::vector<BoardTile*> BoardModel::GetShownTiles(bool bUp) {
    return peel(bUp ? HintUpTiles : HintDownTiles);
}

void TrayModel::SetCopyUpList() {
    // The columns are flattened into one list, so what counts as shown comes from the copied cover
    // lists and not from the place in a column.
    HintMagnetTile.clear();
    for (auto& pile : MagnetTileList)
        for (BoardTile* t : pile) {
            copyLists(*t);
            HintMagnetTile.push_back(t);
        }
}

std::vector<BoardTile*> TrayModel::GetShownTiles() {
    return peel(HintMagnetTile);
}

size_t TrayModel::peelPass() {
    const size_t before = HintPool.size();
    // The three calls run left to right, so a stack tile covered only by free tiles taken in the
    // first call can already turn up in the second.
    for (auto&& found : {level.board.GetShownTiles(true), level.board.GetShownTiles(false), GetShownTiles()})
        HintPool.insert(HintPool.end(), found.begin(), found.end());
    // Zero means the copies have nothing left to give, which is what ends the searches built on
    // this.
    return HintPool.size() - before;
}

// Chooses the type to complete, then lets HintTiles fetch the tiles. A tray with unmatched tiles
// decides by its longest run; otherwise the type comes from peeling the board. False means no tile
// was flown.
bool TrayModel::Hint() {
    std::vector<BoardTile*> open;
    for (BoardTile* t : MatchTileList)
        if (!holds(matchedTileList, t)) open.push_back(t);
    HintPool.clear();
    SetCopyUpList();
    level.board.SetCopyUpList();
    int type = -1, have = 0;
    if (!open.empty()) {
        for (size_t i = 0; i < open.size();) {
            size_t j = i;
            while (j < open.size() && open[j]->Type == open[i]->Type) ++j;
            // Equal types must lie side by side for a run to be their count. The strict comparison
            // lets the leftmost run win a tie: 4 4 7 7 gives type 4 with two in hand.
            if (type < 0 || int(j - i) > have) {
                type = open[i]->Type;
                have = int(j - i);
            }
            i = j;
        }
    } else {
        type = GetHintType();
        if (type < 0) return false;
    }
    return HintTiles(type, have) > 0;
}

int TrayModel::GetHintType() {
    int type = -1;
    // A result of -1 asks for another layer and -2 says nothing is left. The loop ends because
    // each repeat has taken tiles out of finite lists.
    do type = GetLayerType();
    while (type == -1);
    if (type != -2) return type;
    // No type ever led clearly, so the first tile peeled decides; an empty pool gives -1 and Hint
    // returns false.
    return HintPool.empty() ? -1 : HintPool.front()->Type;
}

int TrayModel::GetLayerType() {
    const size_t added = peelPass();
    if (const int type = GetMaxFromPool(); type >= 0) return type;
    return added > 0 ? -1 : -2;
}

int TrayModel::GetMaxFromPool() const {
    // A negative cardTypeCount lifts the upper bound on ordinary types. Golden and collect types
    // are let in explicitly, whatever the bound.
    std::map<int, int> counts;
    for (const BoardTile* t : HintPool) {
        const bool ordinary = t->Type >= 0 && (cardTypeCount < 0 || t->Type < cardTypeCount);
        if (ordinary || t->Type == MonoUtils::goldenType || t->Type == MonoUtils::collectType)
            ++counts[t->Type];
    }
    int best = -1, most = 0;
    bool tie = false;
    for (const auto& [type, n] : counts) {
        if (n > most) {
            best = type;
            most = n;
            tie = false;
        } else if (n == most) {
            // A tie gives -1, so the caller peels deeper: two of type 3 and two of type 6 stay
            // undecided until another layer adds one. A later, larger count clears the tie again.
            tie = true;
        }
    }
    return tie ? -1 : best;
}

int TrayModel::HintTiles(int nType, int nTiles) {
    // Two tiles already in the tray leave one to fetch; an empty tray leaves three.
    const int need = 3 - nTiles;
    auto found = [&] {
        return int(std::count_if(HintPool.begin(), HintPool.end(),
                                 [&](const BoardTile* t) { return t->Type == nType; }));
    };
    // Content whose type counts are not multiples of three runs out; the hint then flies what it found.
    while (found() < need)
        if (peelPass() == 0) break;
    std::vector<BoardTile*> hinted;
    // Iterates over a copy, so the loop does not depend on HintPool while level.Hint changes the
    // board and tray.
    for (BoardTile* t : std::vector<BoardTile*>(HintPool)) {
        if (int(hinted.size()) == need) break;
        if (t->Type != nType) continue;
        level.Hint(*t);
        hinted.push_back(t);
    }
    // One step per tile flown, sent straight to the host and not through LevelBoard::RecordStep,
    // so levelStat is not called.
    for (size_t i = 0; i < hinted.size(); ++i) level.host.RecordStep();
    // Without a view no flight ends in Landed, so moving and matching are run here. The loop also
    // stops once the level data is gone.
    if (!level.view && !hinted.empty()) {
        AI_MoveCards();
        while (matchedTileList.size() >= 3 && level.matchLevelData) AI_DoMatchTile(*matchedTileList.front());
    }
    return int(hinted.size());
}

bool TrayModel::HintTileToContainer(BoardTile& tile) {
    if (holds(MatchTileList, &tile)) return false;
    // Inserted next to its own type before the match check, which works on the tray's contents.
    insertByType(tile);
    CheckMatchTile(tile);
    MoveToBottom(tile, true);
    return true;
}

void LevelBoard::Hint(BoardTile& tile) {
    SetCardShow(tile, true, false);
    if (!tray.HintTileToContainer(tile)) return;
    hintRefreshDirectionPos(tile);
    onSelectTile(tile, false);
    // Cleared last, because onSelectTile reads it to decide whether the tile leaves the board or
    // the tray.
    tile.OnTileRegion = false;
}

// Closes the gap a hinted stack tile leaves by moving the tiles on it one card distance back
// against their fan direction. With a distance of 20, a tile fanned Up at y 100 moves to 80. Tiles
// outside the stacks leave no such gap.
void LevelBoard::hintRefreshDirectionPos(BoardTile& tile) {
    if (!holds(board.DownTiles, &tile)) return;
    const float d = board.layout.disCard;
    for (BoardTile* up : tile.UpList) {
        switch (up->Direction) {
            case Direction::Up:
                up->Location.y -= d;
                break;
            case Direction::Down:
                up->Location.y += d;
                break;
            case Direction::Left:
                up->Location.x += d;
                break;
            case Direction::Right:
                up->Location.x -= d;
                break;
            case Direction::None:
                continue;
        }
        if (view) view->TileMoved(*up);
    }
}

}  // namespace Quorrel
