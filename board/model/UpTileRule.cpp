/*
 * Works out which tiles under a tapped free tile come into view once it goes, testing each as if
 * the tapped tile were already absent.
 */
#include "board/model/UpTileRule.h"

#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"

namespace Quorrel {

void UpTileRule::Execute(BoardTile& tapped) {
    engine::Log::info("----------UpTileRule Execute");
    clickTile = &tapped;
    revealed.clear();
    for (BoardTile* below : tapped.DownList)
        if (!below->CanBeSeen() && below->CanBeSeenIfNotExist(tapped)) revealed.push_back(below);
}

void UpTileRule::Prepare() {
    upTiles = level.board.UpTiles;
    downTiles = level.board.DownTiles;
}

}  // namespace Quorrel
