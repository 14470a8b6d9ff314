#pragma once

#include <string>
#include <utility>

#include "foundation/tables/KeyedTable.h"
#include "level/ItemElement.h"

namespace Quorrel {

/// The "Item" data table.
class ItemTable : public Vastrel::KeyedTable<ItemElement> {
  public:
    explicit ItemTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
