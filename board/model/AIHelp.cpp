/*
 * Collects the board's and tray's tiles into fresh lists of wraps for the solver and the
 * statistics. A wrap points to the board's own tile, so the mark on it belongs to that list alone
 * while the tile is shared. The tray list and the tray count use the same test, so they agree.
 */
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

namespace {

// Whether the tray tile waits for partners: its type has no complete triple in the tray.
bool waiting(const std::vector<BoardTile*>& tray, const BoardTile* t) {
    // The count includes the tile itself. In a tray of types 5, 5, 5, 2 each 5 counts three and is
    // left out, while the 2 counts one and stays.
    const auto same =
        std::count_if(tray.begin(), tray.end(), [&](const BoardTile* o) { return o->Type == t->Type; });
    return same < AICommon::RemoveNum;
}

}  // namespace

std::vector<AIMatchTileWrap> AIHelp::GetBarTiles(const LevelBoard& board) {
    const auto& tray = board.tray.MatchTileList;
    std::vector<AIMatchTileWrap> out;
    for (BoardTile* t : tray)
        if (waiting(tray, t)) out.emplace_back(t, TilePos::Bar);
    return out;
}

int AIHelp::CountBarTiles(const LevelBoard& board) {
    const auto& tray = board.tray.MatchTileList;
    return int(std::count_if(tray.begin(), tray.end(), [&](const BoardTile* t) { return waiting(tray, t); }));
}

}  // namespace Quorrel
