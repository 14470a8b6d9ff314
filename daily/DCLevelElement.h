#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One daily puzzle: its time limit, its stage text and its seed list.
class DCLevelElement : public Vastrel::ElementBase {
  public:
    explicit DCLevelElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Time = cells.Int("Time");
        Content = cells.Text("Content");
        Seed = cells.Text("Seed");
    }

    int Id = 0;
    int Time = 0;
    std::string Content;
    std::string Seed;
};

}  // namespace Quorrel
