/*
 * Counts each stage's tiles in total and by type without changing the board. PrintAnalysis takes
 * both results from Analyse, which runs the same count over the current lists and the waiting
 * ones.
 */
#include "board/model/LevelAnalysis.h"

#include <algorithm>

#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"

namespace Quorrel {

LevelAnalysis::Results LevelAnalysis::Analyse(const LevelBoard& board) {
    return {AnalysisResultSubLevel(board.board.UpTiles, board.board.DownTiles),
            AnalysisResultSubLevel(board.board.UpTiles2, board.board.DownTiles2)};
}

std::optional<AnalysisResult> LevelAnalysis::AnalysisResultSubLevel(
    const std::vector<BoardTile*>& upTiles, const std::vector<BoardTile*>& downTiles) {
    // An empty stage gives no result instead of zeros, so PrintAnalysis skips it.
    if (upTiles.empty() && downTiles.empty()) return std::nullopt;
    AnalysisResult r;
    r.upTileNum = int(upTiles.size());
    r.downTileNum = int(downTiles.size());
    r.totalNum = r.upTileNum + r.downTileNum;
    for (const auto* list : {&upTiles, &downTiles})
        for (const BoardTile* t : *list) {
            // A linear search keeps the types in first-seen order, free tiles before stack tiles:
            // types 4, 7, 4 give (4, 2) and (7, 1).
            auto it = std::find_if(r.type2Num.begin(), r.type2Num.end(),
                                   [&](const auto& e) { return e.first == t->Type; });
            if (it == r.type2Num.end())
                r.type2Num.emplace_back(t->Type, 1);
            else
                ++it->second;
        }
    return r;
}

void LevelAnalysis::PrintAnalysis(const LevelBoard& board) {
    const auto [r1, r2] = Analyse(board);
    if (r1) r1->Print("LevelAnalysis SubLevel1:");
    if (r2) r2->Print("LevelAnalysis SubLevel2:");
}

}  // namespace Quorrel
