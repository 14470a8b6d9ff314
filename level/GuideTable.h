/*
 * Gives the generic keyed table its row type, GuideElement; the constructor only hands the path
 * on.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/tables/KeyedTable.h"
#include "level/GuideElement.h"

namespace Quorrel {

/// The "Guide" data table.
class GuideTable : public Vastrel::KeyedTable<GuideElement> {
  public:
    explicit GuideTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
