/*
 * Works out how tiles lie on one another and keeps the cover links between them. Links are plain
 * pointers held on both sides, the upper tile in the lower one's UpList and the lower in the upper
 * one's DownList, so a removal has to touch both. The look-ahead peels copies of these lists and
 * leaves the real ones alone.
 */
#include "board/model/BoardTile.h"

#include <algorithm>
#include <cstdlib>

#include "board/model/TileKind.h"
#include "foundation/core/ListExtension.h"

namespace Quorrel {

namespace {

void erase(std::vector<BoardTile*>& list, const BoardTile* t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it != list.end()) list.erase(it);
}

}  // namespace

bool BoardTile::IsOverlaps(const BoardTile& other) const {
    // A tile is two half tiles wide and high: X 4 and X 5 overlap, X 4 and X 6 only touch.
    return std::abs(X - other.X) < 2 && std::abs(Y - other.Y) < 2;
}

void BoardTile::SetRelation(BoardTile& other) {
    // The mutual recursion of the original linking, unrolled: each side adds the other to
    // the list its layer says, and the walk stops at the first list that already holds it.
    BoardTile* a = this;
    BoardTile* b = &other;
    // For a tile on layer 0 and one on layer 1, the first turn fills the lower one's UpList, the
    // second the upper one's DownList, and the third finds the link and returns.
    while (true) {
        auto& list = a->Layer < b->Layer ? a->UpList : a->DownList;
        if (Vastrel::ListExtension::Contains(list, b)) return;
        list.push_back(b);
        std::swap(a, b);
    }
}

int BoardTile::coveredPartWithout(const BoardTile* ignored) const {
    bool upperLeft = false, upperRight = false, lowerLeft = false, lowerRight = false;
    for (const BoardTile* up : UpList) {
        if (up == ignored) continue;
        const int dx = up->X - X;
        const int dy = up->Y - Y;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
        // A zero offset covers both halves of its axis: (0, 0) hides all four quarters, (-1, 0)
        // the two left ones, (1, 1) only the lower right. The flags count a quarter once however
        // many tiles lie on it.
        const bool left = dx <= 0, right = dx >= 0, upper = dy <= 0, lower = dy >= 0;
        upperLeft |= left && upper;
        upperRight |= right && upper;
        lowerLeft |= left && lower;
        lowerRight |= right && lower;
    }
    return int(upperLeft) + int(upperRight) + int(lowerLeft) + int(lowerRight);
}

int BoardTile::CoveredPart() const {
    return coveredPartWithout(nullptr);
}

bool BoardTile::CanBeSeenIfNotExist(const BoardTile& upTile) const {
    return coveredPartWithout(&upTile) < 4;
}

void BoardTile::RemoveFromUp(const BoardTile* t) {
    erase(UpList, t);
}

void BoardTile::RemoveFromDown(const BoardTile* t) {
    erase(DownList, t);
}

bool BoardTile::isGoldenActive() const {
    return Type == TileKind::goldenType && goldenStep > 0;
}

bool BoardTile::isCollectType() const {
    return Type == TileKind::collectType;
}

// Swaps the places and what lies on them; Type and DownList stay with the tile, so the links need
// rebuilding afterwards.
void BoardTile::ExchangeData(BoardTile& other) {
    std::swap(Direction, other.Direction);
    std::swap(Layer, other.Layer);
    std::swap(X, other.X);
    std::swap(Y, other.Y);
    std::swap(Location, other.Location);
    std::swap(UpList, other.UpList);
}

void BoardTile::CopyLists() {
    CopyUpList = UpList;
    CopyDownList = DownList;
}

std::vector<BoardTile*> BoardTile::PeelShown(std::vector<BoardTile*>& list) {
    std::vector<BoardTile*> shown;
    for (BoardTile* t : list)
        if (t->CopyUpList.empty()) shown.push_back(t);
    // The uncovered tiles are all gathered before any link is cut, so a tile freed here waits for
    // the next call: a stack of three gives one tile per call.
    for (BoardTile* t : shown) {
        for (BoardTile* below : t->CopyDownList) std::erase(below->CopyUpList, t);
        std::erase(list, t);
    }
    return shown;
}

}  // namespace Quorrel
