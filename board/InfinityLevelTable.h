/*
 * Gives the InfinityLevelElement rows a table type of their own; it adds nothing to KeyedTable but
 * the path constructor.
 */
#pragma once

#include <string>
#include <utility>

#include "board/InfinityLevelElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "InfinityLevel" data table.
class InfinityLevelTable : public Vastrel::KeyedTable<InfinityLevelElement> {
  public:
    explicit InfinityLevelTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
