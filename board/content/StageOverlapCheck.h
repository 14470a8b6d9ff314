#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Quorrel {

struct LevelStep;
struct MatchLevelData;

/// Finds the stacks of a stage that overlap a free tile or another stack: the one check both
/// the level-check tool and every level start rely on.
class StageOverlapCheck {
  public:
    /// One line per overlap of stack `stack` with a free tile or a later stack, in stage order:
    /// "stack at 5,1 overlaps the free tile 0^4^0" or "stack at 0,0 overlaps the stack at 1,1".
    static std::vector<std::string> Find(const LevelStep& step, size_t stack);
    /// Throws StageOverlapError for the first overlap of stage 1, else of stage 2.
    static void Check(const MatchLevelData& level);
};

}  // namespace Quorrel
