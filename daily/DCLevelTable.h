/*
 * Gives the daily puzzle rows a table type of their own, by which DCLogic asks GameTable for them.
 */
#pragma once

#include <string>
#include <utility>

#include "daily/DCLevelElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "DCLevel" data table.
class DCLevelTable : public Vastrel::KeyedTable<DCLevelElement> {
  public:
    explicit DCLevelTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
