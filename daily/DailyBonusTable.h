/*
 * Fixes the row type of the keyed table; the daily bonus logic finds the table by this class.
 */
#pragma once

#include <string>
#include <utility>

#include "daily/DailyBonusElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "DailyBonus" data table.
class DailyBonusTable : public Vastrel::KeyedTable<DailyBonusElement> {
  public:
    explicit DailyBonusTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
