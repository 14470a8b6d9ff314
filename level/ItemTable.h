#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/tables/KeyedTable.h"
#include "level/ItemElement.h"

namespace Quorrel {

/// The "Item" data table: one row per item type, keyed by the type + 1.
class ItemTable : public Vastrel::KeyedTable<ItemElement> {
  public:
    explicit ItemTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}

    /// Every row in the order of its Id (not of the file), built on the first call and kept
    /// until the table is reset.
    const std::vector<ItemElement*>& GetAllElement() {
        if (!Elements) {
            Elements.emplace();
            for (auto& [id, element] : ElementList) Elements->push_back(&element);
        }
        return *Elements;
    }
};

}  // namespace Quorrel
