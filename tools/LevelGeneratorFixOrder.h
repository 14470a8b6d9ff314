#pragma once

#include <string>

#include "board/content/LevelStep.h"

namespace Quorrel {

/// A stage-1 text rewritten in a normalised order: board tiles by layer, row and column, then
/// the stacks as the stage holds them.
class LevelGeneratorFixOrder {
  public:
    /// "L^X^Y^T" joined by "&", then "|" and the stacks "X^Y^t%t%t^Dir" when there are any.
    static std::string FixOrder2(const LevelStep& step);
    /// The lines "id\tnormalised text\n" of the given stages, appended to
    /// "dc_level_fix_order.tsv" in one write.
    static void FixAllDCLevels(const std::vector<std::pair<int, LevelStep>>& levels);
};

}  // namespace Quorrel
