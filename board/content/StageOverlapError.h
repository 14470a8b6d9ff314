#pragma once

#include <stdexcept>
#include <string>

namespace Quorrel {

/// A stage whose stack shares ground with a free tile or another stack. The board would link
/// such tiles as covering each other, which the stack taps are not built for, so the level is
/// refused before it reaches the board.
class StageOverlapError : public std::runtime_error {
  public:
    StageOverlapError(int levelId, int stage, const std::string& overlap)
        : std::runtime_error("level " + std::to_string(levelId) + " stage " + std::to_string(stage) + ": " +
                             overlap),
          levelId(levelId),
          stage(stage),
          overlap(overlap) {}

    int levelId;
    int stage;
    /// For instance: stack at 5,1 overlaps the free tile 0^4^0.
    std::string overlap;
};

}  // namespace Quorrel
