#pragma once

#include <string>
#include <utility>

#include "board/content/LevelElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "Level" data table.
class LevelTable : public Vastrel::KeyedTable<LevelElement> {
  public:
    explicit LevelTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}

    /// The last authored level: the largest Id, 0 for an empty table.
    int LastId() const { return ElementList.empty() ? 0 : ElementList.rbegin()->first; }
};

}  // namespace Quorrel
