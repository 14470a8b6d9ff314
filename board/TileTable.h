/*
 * Binds KeyedTable to TileElement rows; the class adds only a constructor that moves the path into
 * the base.
 */
#pragma once

#include <string>
#include <utility>

#include "board/TileElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "Tile" data table.
class TileTable : public Vastrel::KeyedTable<TileElement> {
  public:
    explicit TileTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
