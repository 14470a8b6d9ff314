/*
 * Binds the coin-correction rows to the shared keyed table, which receives the path it is
 * constructed with.
 */
#pragma once

#include <string>
#include <utility>

#include "daily/CashRewardAdjustElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "CashRewardAdjust" data table.
class CashRewardAdjustTable : public Vastrel::KeyedTable<CashRewardAdjustElement> {
  public:
    explicit CashRewardAdjustTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
