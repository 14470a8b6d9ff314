#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One pop-up kind's position in each of the four pop-up passes; keyed by the kind's name.
class PopupOrderElement : public Vastrel::ElementBase {
  public:
    explicit PopupOrderElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Name = cells.Text("Name");
        MainOrder = cells.Int("MainOrder");
        LevelStartOrder = cells.Int("LevelStartOrder");
        NextLevelOrder = cells.Int("NextLevelOrder");
        ForegroundOrder = cells.Int("ForegroundOrder");
        Eat = cells.Int("Eat");
    }

    std::string Name;
    int MainOrder = 0;
    int LevelStartOrder = 0;
    int NextLevelOrder = 0;
    int ForegroundOrder = 0;
    int Eat = 0;
};

}  // namespace Quorrel
