#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One item: its name and its icon in the common atlas; the row of an item type is the type + 1.
class ItemElement : public Vastrel::ElementBase {
  public:
    explicit ItemElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Name = cells.Text("Name");
        Icon = cells.Text("Icon");
    }

    int Id = 0;
    std::string Name;
    std::string Icon;
};

}  // namespace Quorrel
