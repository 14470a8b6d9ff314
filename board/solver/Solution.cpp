/*
 * Tests whether the first tap's type reaches three tiles, skipping simulated taps in the tray list
 * because they are counted from TouchTiles instead.
 */
#include "board/solver/Solution.h"

#include "board/model/BoardTile.h"

namespace Quorrel {

bool Solution::IsFirstTouchSame() const {
    if (TouchTiles.empty()) return false;
    const int type = TouchTiles.front()->MatchTile->Type;
    int count = 0;
    for (const AIMatchTileWrap* t : *barTiles)
        if (t->TilePos == TilePos::Bar && t->MatchTile->Type == type) ++count;
    for (const AIMatchTileWrap* t : TouchTiles)
        if (t->MatchTile->Type == type) ++count;
    return count > 2;
}

}  // namespace Quorrel
