// The take-out tool: tray tiles parked in piles above the tray, only each pile's top in reach.

#include <algorithm>

#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"
#include "board/model/TrayModel.h"

namespace Quorrel {

bool TrayModel::Magnet() {
    std::vector<BoardTile*> out;
    for (BoardTile* t : MatchTileList) {
        if (out.size() == 3) break;
        if (std::find(matchedTileList.begin(), matchedTileList.end(), t) == matchedTileList.end())
            out.push_back(t);
    }
    if (out.empty() || MagnetTileList.empty()) return false;
    for (BoardTile* t : out) {
        std::erase(MatchTileList, t);
        MoveToMagnetArea(*t);
    }
    UpdateMoveCards(nullptr, false);
    if (!level.view) AI_MoveCards();
    return true;
}

void TrayModel::MoveToMagnetArea(BoardTile& tile) {
    size_t column = 0;
    for (size_t i = 1; i < MagnetTileList.size(); ++i)
        if (MagnetTileList[i].size() < MagnetTileList[column].size()) column = i;
    auto& pile = MagnetTileList[column];
    const int n = int(pile.size());
    pile.push_back(&tile);
    tile.Moving = true;
    tile.Direction = Direction::Up;
    tile.Layer = n;
    tile.X = int(column);
    tile.Y = 0;
    // Whatever it lay under or on before is no longer linked to it, so it links in its pile only.
    tile.UpList.clear();
    tile.DownList.clear();
    for (BoardTile* other : pile)
        if (other != &tile) tile.SetRelation(*other);
    if (level.view)
        level.view->FlyToMagnet(tile, int(column), n);
    else
        MagnetLanded(tile);
}

void TrayModel::MagnetLanded(BoardTile& tile) {
    for (auto& pile : MagnetTileList) {
        if (std::find(pile.begin(), pile.end(), &tile) == pile.end()) continue;
        tile.Moving = false;
        for (BoardTile* other : pile)
            if (other != &tile) level.SetCardShow(*other, !other->IsCovered(), false);
        return;
    }
}

void LevelBoard::MagnetLanded(int tileId) {
    if (BoardTile* tile = Find(tileId)) tray.MagnetLanded(*tile);
}

}  // namespace Quorrel
