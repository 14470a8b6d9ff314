/*
 * Ties the generic keyed table to the reward element and only hands the path on to the base class.
 */
#pragma once

#include <string>
#include <utility>

#include "events/RankRewardElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "RankReward" data table.
class RankRewardTable : public Vastrel::KeyedTable<RankRewardElement> {
  public:
    explicit RankRewardTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
