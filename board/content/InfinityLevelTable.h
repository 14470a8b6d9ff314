#pragma once

#include <string>
#include <utility>

#include "board/content/InfinityLevelElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "InfinityLevel" data table.
class InfinityLevelTable : public Vastrel::KeyedTable<InfinityLevelElement> {
  public:
    explicit InfinityLevelTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}

    /// The length of the endless cycle: the largest Id, 0 for an empty table.
    int LastId() const { return ElementList.empty() ? 0 : ElementList.rbegin()->first; }
};

}  // namespace Quorrel
