#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/content/TileElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "Tile" data table.
class TileTable : public Vastrel::KeyedTable<TileElement> {
  public:
    explicit TileTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}

    /// The rows unlocked at `level` (UnlockLevel at most level), in table order.
    std::vector<TileElement*> GetUnlockedElements(int level) {
        std::vector<TileElement*> unlocked;
        for (TileElement* row : GetAllElement())
            if (row->UnlockLevel <= level) unlocked.push_back(row);
        return unlocked;
    }
    /// The newest tier of the table: the largest UnlockLevel, 0 for an empty table.
    int LastUnlockLevel() {
        int last = 0;
        for (const TileElement* row : GetAllElement()) last = std::max(last, row->UnlockLevel);
        return last;
    }
};

}  // namespace Quorrel
