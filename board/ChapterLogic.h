#pragma once

#include "board/LevelElement.h"

namespace Quorrel {

/// The level-content service. For now only the row lookup the analytics context needs.
class ChapterLogic {
  public:
    /// The Level table's row of `levelId`, or null (with the table's warning) when it has none.
    LevelElement* GetLevelElement(int levelId);
};

}  // namespace Quorrel
