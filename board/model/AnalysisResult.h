#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorrel {

/// The tile counts of one stage, taken when the level starts: free, stack and per type.
class AnalysisResult {
  public:
    int upTileNum = 0;
    int downTileNum = 0;
    /// Free plus stack tiles.
    int totalNum = 0;
    /// Type and its number of tiles, in order of first appearance (free tiles before stack tiles).
    std::vector<std::pair<int, int>> type2Num;

    /// Logs the counts, each share as a whole percent (halves to even), after `info`, and
    /// returns the line.
    std::string Print(const std::string& info) const;
};

}  // namespace Quorrel
