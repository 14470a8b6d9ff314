// The tutorial's target: a reachable tile of the type the tray holds most of.

#include <algorithm>
#include <string>

#include "board/model/LevelBoard.h"
#include "board/model/TrayModel.h"
#include "engine/core/Log.h"

namespace Quorrel {

// Picks the target type from the tray, then peels copies of the cover lists: free tiles first,
// then stack tiles, then take-out tiles, stopping at the first group that has a match. Returns
// null when none has.
BoardTile* TrayModel::getGuideTile() {
    const std::string prefix = "<color=green>BottomRegion-->getGuideTile tile</color> ";
    int target = -1, best = 0;
    std::vector<int> seen;
    for (const BoardTile* t : MatchTileList) {
        engine::Log::info(prefix + std::to_string(t->Type));
        if (std::find(seen.begin(), seen.end(), t->Type) != seen.end()) continue;
        seen.push_back(t->Type);
        const int n = int(std::count_if(MatchTileList.begin(), MatchTileList.end(),
                                        [&](const BoardTile* o) { return o->Type == t->Type; }));
        engine::Log::info(prefix + std::to_string(best) + " " + std::to_string(n));
        // On a tie the later type wins.
        if (n >= best) {
            best = n;
            target = t->Type;
        }
    }
    engine::Log::info("<color=green>BottomRegion-->getGuideTile</color> " + std::to_string(target));

    // Both copies must be refreshed before peeling, because GetShownTiles uses them up.
    SetCopyUpList();
    level.board.SetCopyUpList();
    // With an empty tray there is no target type, and every peeled tile qualifies.
    const bool any = MatchTileList.empty();
    auto ofTarget = [&](std::vector<BoardTile*> tiles) {
        if (!any) std::erase_if(tiles, [&](const BoardTile* t) { return t->Type != target; });
        return tiles;
    };
    std::vector<BoardTile*> candidates = ofTarget(level.board.GetShownTiles(true));
    if (candidates.empty()) candidates = ofTarget(level.board.GetShownTiles(false));
    if (candidates.empty()) candidates = ofTarget(GetShownTiles());

    BoardTile* chosen = nullptr;
    // Smallest X wins, then largest Y: of (2,3), (2,5) and (3,9) the choice is (2,5). A full tie
    // keeps the earlier tile.
    for (BoardTile* t : candidates)
        if (!chosen || t->X < chosen->X || (t->X == chosen->X && t->Y > chosen->Y)) chosen = t;
    return chosen;
}

}  // namespace Quorrel
