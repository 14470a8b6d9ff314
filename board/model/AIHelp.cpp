#include "board/model/AIHelp.h"

#include <algorithm>

#include "board/model/AICommon.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

std::vector<AIMatchTileWrap> AIHelp::GetUpTiles(const LevelBoard& board, bool onlySeeBrightTile) {
    std::vector<AIMatchTileWrap> out;
    for (BoardTile* t : board.board.UpTiles)
        if (!onlySeeBrightTile || t->CanBeSeen()) out.emplace_back(t, TilePos::Up);
    return out;
}

std::vector<AIMatchTileWrap> AIHelp::GetDownTiles(const LevelBoard& board) {
    std::vector<AIMatchTileWrap> out;
    for (BoardTile* t : board.board.DownTiles) out.emplace_back(t, TilePos::Down);
    return out;
}

std::vector<AIMatchTileWrap> AIHelp::GetBarTiles(const LevelBoard& board) {
    const auto& tray = board.tray.MatchTileList;
    std::vector<AIMatchTileWrap> out;
    for (BoardTile* t : tray) {
        const auto same =
            std::count_if(tray.begin(), tray.end(), [&](const BoardTile* o) { return o->Type == t->Type; });
        if (same < AICommon::RemoveNum) out.emplace_back(t, TilePos::Bar);
    }
    return out;
}

}  // namespace Quorrel
