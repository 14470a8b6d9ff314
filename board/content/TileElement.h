#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One tile type: the level that unlocks it and its colour group.
class TileElement : public Vastrel::ElementBase {
  public:
    explicit TileElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        UnlockLevel = cells.Int("UnlockLevel");
        ColorId = cells.Int("ColorId");
    }

    int Id = 0;
    int UnlockLevel = 0;
    int ColorId = 0;
};

}  // namespace Quorrel
