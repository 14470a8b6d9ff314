/*
 * Judges how the board's rule picks a type for a tile uncovered from a stack. BeforeRules works
 * out the taps per hidden type before the rule runs and remembers the uncovered tile; AfterPick,
 * called once the rule has run, reads that tile's new type and adds to the counts. The two calls
 * come as a pair, joined by uncovered and taps.
 */
#include "tools/StackRuleCheck.h"

#include <algorithm>

#include "board/model/DownTileRuleStep.h"
#include "board/model/LevelBoard.h"
#include "foundation/core/ListExtension.h"

namespace Quorrel {

void StackRuleCheck::BeforeRules(LevelBoard& board, BoardTile& picked) {
    uncovered = nullptr;
    taps.clear();
    if (!Vastrel::ListExtension::Contains(board.board.DownTiles, &picked) || picked.DownList.empty()) return;
    // The rule's own count of taps per type, on the board as the rule is about to see it; what
    // is judged is which rank the rule then gives the uncovered tile.
    DownTileRuleStep ranking(board);
    ranking.clickTile = &picked;
    ranking.nextTile = picked.DownList.back();
    ranking.Prepare();
    ranking.hiddenTiles = ranking.GetHiddenTiles();
    for (const BoardTile* t : ranking.hiddenTiles)
        if (std::none_of(taps.begin(), taps.end(), [t](const auto& c) { return c.first == t->Type; }))
            taps.emplace_back(t->Type, 0);
    for (auto& [type, n] : taps) n = ranking.CalcRemoveStepNumByType(type);
    const auto [fewest, most] = std::minmax_element(
        taps.begin(), taps.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (fewest->second != most->second) uncovered = ranking.nextTile;
}

void StackRuleCheck::AfterPick(LevelBoard& /*board*/) {
    if (!uncovered) return;
    std::vector<int> ranked;
    for (const auto& c : taps) ranked.push_back(c.second);
    std::sort(ranked.begin(), ranked.end());
    const int n = int(ranked.size());
    // With 4 types and difficulty 0.5 the rank is 2; difficulty 1 gives 4, which the clamp brings
    // back to 3, the last index.
    const int rank = std::clamp(int(float(n) * difficulty), 0, n - 1);
    const auto took =
        std::find_if(taps.begin(), taps.end(), [this](const auto& c) { return c.first == uncovered->Type; });
    ++choices;
    if (took != taps.end()) {
        // Compares taps, not types, so tied types count alike.
        asRanked += took->second == ranked[size_t(rank)];
        easiest += took->second == ranked.front();
        hardest += took->second == ranked.back();
    }
    uncovered = nullptr;
}

}  // namespace Quorrel
