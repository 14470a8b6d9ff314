#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/model/AnalysisResult.h"

namespace Quorrel {

class BoardTile;
class LevelBoard;

/// Counts a level board's stages: the current one and the one still waiting.
class LevelAnalysis {
  public:
    using Results = std::pair<std::optional<AnalysisResult>, std::optional<AnalysisResult>>;

    /// Stage 1 from the board's free and stack tiles, stage 2 from the waiting ones; a stage
    /// without tiles gives no result.
    static Results Analyse(const LevelBoard& board);
    /// One stage's counts; none without tiles.
    static std::optional<AnalysisResult> AnalysisResultSubLevel(const std::vector<BoardTile*>& upTiles,
                                                                const std::vector<BoardTile*>& downTiles);
    /// Logs both stages' counts.
    static void PrintAnalysis(const LevelBoard& board);
};

}  // namespace Quorrel
