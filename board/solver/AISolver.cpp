/*
 * Picks the next tap by copying the board's tiles into one array of entries and searching over
 * simulated taps on that copy. Solve takes the snapshot, runs the recursive BackTrace, then weighs
 * the shortest triple found against a ranking of the stack tiles. Lists, chains and buffers refer
 * to the entries by pointer or index, so that array must keep its size until the next snapshot.
 * Each simulated tap is undone before the next one is tried, which restores the tray but may
 * reorder the chains.
 */
#include "board/solver/AISolver.h"

#include <algorithm>
#include <unordered_map>

#include "board/model/AICommon.h"
#include "board/model/AIHelp.h"
#include "board/model/BoardTile.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

AISolver::AISolver(const LevelBoard& board, bool onlySeeBrightTile)
    : board(board), onlySeeBrightTile(onlySeeBrightTile) {}

void AISolver::TakeSnapshot() {
    const auto up = AIHelp::GetUpTiles(board, onlySeeBrightTile);
    const auto down = AIHelp::GetDownTiles(board);
    const auto bar = AIHelp::GetBarTiles(board);
    entries.clear();
    entries.reserve(up.size() + down.size() + bar.size());
    entries.insert(entries.end(), up.begin(), up.end());
    entries.insert(entries.end(), down.begin(), down.end());
    entries.insert(entries.end(), bar.begin(), bar.end());

    // Free tiles are the first entries, so an index into `up` is also an index into `entries`;
    // inserting another group ahead of them would break this map.
    std::unordered_map<const BoardTile*, int> freeIndex;
    for (size_t i = 0; i < up.size(); ++i) freeIndex.emplace(entries[i].MatchTile, int(i));
    std::vector<int> types;
    info.assign(entries.size(), {});
    covers.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const BoardTile& tile = *entries[i].MatchTile;
        TileFacts& f = info[i];
        f.type = tile.Type;
        auto known = std::find(types.begin(), types.end(), tile.Type);
        // Types are numbered in order of first appearance: types 12, 5, 12 get indices 0, 1, 0.
        // The tray counts can then be a plain array instead of a map.
        f.typeIndex = int(known - types.begin());
        if (known == types.end()) types.push_back(tile.Type);
        f.downCount = int(tile.DownList.size());
        f.layer = tile.Layer;
        f.open = tile.UpList.empty();
        // Each tile's covers form one contiguous run in a shared array. A covering tile that the
        // snapshot left out is not found in the map and so does not block the tile below it.
        f.coverBegin = int(covers.size());
        if (entries[i].TilePos == TilePos::Up)
            for (const BoardTile* above : tile.UpList)
                if (auto it = freeIndex.find(above); it != freeIndex.end()) covers.push_back(it->second);
        f.coverEnd = int(covers.size());
    }

    upTiles.clear();
    downTiles.clear();
    barTiles.clear();
    barCount.assign(types.size(), 0);
    triples = 0;
    next.assign(entries.size(), -1);
    prev.assign(entries.size(), -1);
    upChain = downChain = Chain{};
    for (AIMatchTileWrap& e : entries) {
        switch (e.TilePos) {
            case TilePos::Up:
                upTiles.push_back(&e);
                append(upChain, indexOf(&e));
                break;
            case TilePos::Down:
                downTiles.push_back(&e);
                append(downChain, indexOf(&e));
                break;
            case TilePos::Bar:
                barTiles.push_back(&e);
                if (++barCount[size_t(facts(&e).typeIndex)] == AICommon::RemoveNum) ++triples;
                break;
        }
    }
    // The deepest search fills the tray from its snapshot; one buffer per depth, sized for all.
    buffers.resize(AICommon::MaxBarTileNum + 1);
    for (auto& b : buffers) b.reserve(entries.size());
    // A fresh solution starts at MaxStepNum, so the first triple found is accepted whatever its
    // length.
    bestSolution = Solution(barTiles);
}

// A missing neighbour means the tile is at an end of the chain, so the head or tail moves instead
// of a neighbour's link. Both links are cleared because append relies on finding `next` at -1.
void AISolver::unlink(Chain& chain, int i) {
    const size_t at = size_t(i);
    (prev[at] < 0 ? chain.head : next[size_t(prev[at])]) = next[at];
    (next[at] < 0 ? chain.tail : prev[size_t(next[at])]) = prev[at];
    next[at] = prev[at] = -1;
}

void AISolver::append(Chain& chain, int i) {
    prev[size_t(i)] = chain.tail;
    (chain.tail < 0 ? chain.head : next[size_t(chain.tail)]) = i;
    chain.tail = i;
}

void AISolver::writeBack(const Chain& chain, std::vector<AIMatchTileWrap*>& list) {
    list.clear();
    for (int i = chain.head; i >= 0; i = next[size_t(i)]) list.push_back(&entries[size_t(i)]);
}

// Checked live against IsSelected, so a simulated tap on a free tile uncovers those below it at
// once and its undo covers them again.
bool AISolver::covered(const TileFacts& f) const {
    for (int i = f.coverBegin; i < f.coverEnd; ++i)
        if (!entries[size_t(covers[size_t(i)])].IsSelected) return true;
    return false;
}

// Each depth has its own buffer because BackTrace is still walking the list of one depth while
// deeper calls fill theirs. Whether a stack tile is open was fixed at the snapshot, so a tile
// under a tapped stack tile does not become a candidate during the search.
const std::vector<AIMatchTileWrap*>& AISolver::GetCanClickTiles(int depth) {
    auto& out = buffers[size_t(depth)];
    out.clear();
    // Group A (stack tiles lying on another) goes straight in; group B is gathered behind it.
    for (int i = downChain.head; i >= 0; i = next[size_t(i)]) {
        const TileFacts& f = info[size_t(i)];
        if (f.open && f.downCount > 0) out.push_back(&entries[size_t(i)]);
    }
    const size_t groupB = out.size();
    for (int i = downChain.head; i >= 0; i = next[size_t(i)]) {
        const TileFacts& f = info[size_t(i)];
        if (f.open && f.downCount == 0) out.push_back(&entries[size_t(i)]);
    }
    // What is in a chain is unselected.
    for (int i = upChain.head; i >= 0; i = next[size_t(i)])
        if (!covered(info[size_t(i)])) out.push_back(&entries[size_t(i)]);
    // A stable insertion sort: group B is short, and nearly sorted within each list.
    auto before = [&](const AIMatchTileWrap* a, const AIMatchTileWrap* b) {
        const TileFacts &fa = facts(a), &fb = facts(b);
        return fa.downCount != fb.downCount ? fa.downCount > fb.downCount : fa.layer > fb.layer;
    };
    // Tiles with more below them come first, then those on higher layers. Given as (downCount,
    // layer), the order (0,2), (2,1), (2,3) becomes (2,3), (2,1), (0,2). Equal tiles keep their
    // order, which decides ties in the search.
    for (size_t i = groupB + 1; i < out.size(); ++i) {
        AIMatchTileWrap* t = out[i];
        size_t j = i;
        for (; j > groupB && before(t, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = t;
    }
    return out;
}

// The triple counter rises only when a type's count reaches RemoveNum exactly, so further tiles of
// that type do not count it again.
void AISolver::MoveToBar(AIMatchTileWrap& tile) {
    tile.IsSelected = true;
    if (tile.TilePos != TilePos::Bar)
        unlink(tile.TilePos == TilePos::Up ? upChain : downChain, indexOf(&tile));
    barTiles.push_back(&tile);
    if (++barCount[size_t(facts(&tile).typeIndex)] == AICommon::RemoveNum) ++triples;
}

void AISolver::MoveBackFromBar(AIMatchTileWrap& tile) {
    // Undos come in the reverse order of the taps: the tile is the tray's last.
    if (barTiles.back() == &tile)
        barTiles.pop_back();
    else
        barTiles.erase(std::find(barTiles.begin(), barTiles.end(), &tile));
    // The comparison uses the count before the decrement, mirroring MoveToBar: the triple is lost
    // exactly when the count drops below RemoveNum.
    if (barCount[size_t(facts(&tile).typeIndex)]-- == AICommon::RemoveNum) --triples;
    if (tile.TilePos != TilePos::Bar)
        append(tile.TilePos == TilePos::Up ? upChain : downChain, indexOf(&tile));
    tile.IsSelected = false;
}

// A finished triple is tested before the budget and the pruning, so a sequence as long as the best
// one still reaches RecordBestSolution and can replace it. Longer ones are cut here: with a best
// of 3 steps, a node at step 2 is expanded, while a node at step 3 without a triple is not.
void AISolver::BackTrace(int step) {
    if (IsFindSolution()) {
        RecordBestSolution(step);
        return;
    }
    if (nodeBudget && nodes >= *nodeBudget) {
        budgetEnded = true;
        return;
    }
    ++nodes;
    if (step >= bestSolution.Step || int(barTiles.size()) >= AICommon::MaxBarTileNum) return;
    const auto& candidates = GetCanClickTiles(step);
    for (AIMatchTileWrap* c : candidates) {
        MoveToBar(*c);
        BackTrace(step + 1);
        MoveBackFromBar(*c);
        // The undo comes before this exit, so even a search stopped by its budget unwinds to the
        // snapshot tray that Solve reads next.
        if (budgetEnded) return;
    }
}

// An equally long sequence replaces the best one only while the best one's first tap lies outside
// the triple it completes. The taps are copied out of the tray because the undos that follow
// remove them from it.
void AISolver::RecordBestSolution(int step) {
    if (bestSolution.Step < step) return;
    if (bestSolution.Step == step && bestSolution.IsFirstTouchSame()) return;
    std::vector<AIMatchTileWrap*> touches;
    for (AIMatchTileWrap* t : barTiles)
        if (t->TilePos != TilePos::Bar) touches.push_back(t);
    bestSolution.Step = step;
    bestSolution.TouchTiles = std::move(touches);
}

bool AISolver::IsDownTilesAllCanClick() const {
    return std::none_of(downTiles.begin(), downTiles.end(),
                        [&](const AIMatchTileWrap* t) { return facts(t).downCount > 0; });
}

int AISolver::CountTypeNum(int type, int stepNum) const {
    int n = 0;
    for (const AIMatchTileWrap* t : upTiles)
        if (t->MatchTile->Type == type && AICommon::CalcStepNum(*t->MatchTile) <= stepNum) ++n;
    return n;
}

// Ranks the open stack tiles that lie on others by three keys in turn, each key narrowing the
// candidates left by the one before. A single survivor ends the ranking early; after the last key
// the first remaining candidate wins.
AIMatchTileWrap* AISolver::SelectBestDownTile() {
    const auto& clickable = GetCanClickTiles(0);
    std::vector<AIMatchTileWrap*> candidates;
    for (AIMatchTileWrap* t : clickable)
        if (t->TilePos == TilePos::Down && facts(t).downCount > 0) candidates.push_back(t);
    if (candidates.empty()) return nullptr;

    auto countType = [&](const std::vector<AIMatchTileWrap*>& list, int type) {
        return int(std::count_if(list.begin(), list.end(),
                                 [&](const AIMatchTileWrap* t) { return facts(t).type == type; }));
    };
    // Each key keeps the candidates of its largest value, in candidate order.
    auto keepBest = [&](auto&& key) {
        std::vector<int> values;
        for (AIMatchTileWrap* c : candidates) values.push_back(key(c));
        const int best = *std::max_element(values.begin(), values.end());
        std::vector<AIMatchTileWrap*> kept;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (values[i] == best) kept.push_back(candidates[i]);
        candidates = std::move(kept);
        return candidates.size() == 1;
    };
    // Tray places still empty; the last key uses this as the step limit for the free tiles it
    // counts.
    const int room = AICommon::MaxBarTileNum - int(barTiles.size());
    if (keepBest([&](const AIMatchTileWrap* c) {
            return countType(barTiles, facts(c).type) + countType(candidates, facts(c).type);
        }))
        return candidates.front();
    if (keepBest([&](const AIMatchTileWrap* c) { return countType(clickable, facts(c).type); }))
        return candidates.front();
    keepBest([&](const AIMatchTileWrap* c) { return CountTypeNum(facts(c).type, room); });
    return candidates.front();
}

// The first tap of the best sequence is taken when it is a stack tile, when the triple comes late
// enough, or when no stack tile hides another. With a target of 6 and 3 tiles in the tray, 3 taps
// pass because 6 < 3 + 3 + 1, while 2 taps do not and a ranked stack tile is chosen.
std::optional<AIMatchTileWrap> AISolver::Solve(int expectedBarTileNum) {
    TakeSnapshot();
    nodes = 0;
    budgetEnded = false;
    BackTrace(0);
    // The search unlinked and appended tiles in the chains only, so the public lists are rebuilt
    // here in the order the undos left.
    writeBack(upChain, upTiles);
    writeBack(downChain, downTiles);
    const int n = int(barTiles.size());
    AIMatchTileWrap* chosen = nullptr;
    if (bestSolution.IsFindSolution()) {
        AIMatchTileWrap* first = bestSolution.TouchTiles.front();
        if (first->TilePos == TilePos::Down ||
            expectedBarTileNum < int(bestSolution.TouchTiles.size()) + n + 1 || IsDownTilesAllCanClick())
            chosen = first;
        else
            chosen = SelectBestDownTile();
    } else if (n + 1 < AICommon::MaxBarTileNum) {
        // Without a triple in reach, a stack tile is tapped only if the tray would still have a
        // place left afterwards.
        chosen = SelectBestDownTile();
    }
    if (!chosen) return std::nullopt;
    // Returned as a copy, so the answer does not point into the solver's entries.
    return *chosen;
}

// Takes a new snapshot, which also discards the lists and best solution of an earlier Solve.
bool AISolver::IsFinish() {
    TakeSnapshot();
    return upTiles.empty() && downTiles.empty();
}

}  // namespace Quorrel
