#include "board/model/AICommon.h"

#include <vector>

#include "board/model/BoardTile.h"

namespace Quorrel {

std::unordered_set<BoardTile*> AICommon::CalcPathTiles(BoardTile& tile) {
    std::unordered_set<BoardTile*> result;
    std::vector<BoardTile*> frontier{&tile};
    // Covering links point only to higher layers, so the walk ends.
    while (!frontier.empty()) {
        std::vector<BoardTile*> next;
        for (BoardTile* t : frontier)
            if (result.insert(t).second) next.insert(next.end(), t->UpList.begin(), t->UpList.end());
        frontier = std::move(next);
    }
    return result;
}

int AICommon::CalcStepNum(BoardTile& tile) {
    return int(CalcPathTiles(tile).size());
}

}  // namespace Quorrel
