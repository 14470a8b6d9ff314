/*
 * Binds the ladder's row type to the generic keyed table; the constructor only moves the path on.
 */
#pragma once

#include <string>
#include <utility>

#include "events/GoldenTileElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "GoldenTile" data table.
class GoldenTileTable : public Vastrel::KeyedTable<GoldenTileElement> {
  public:
    explicit GoldenTileTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
