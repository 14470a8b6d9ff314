/*
 * Gives the shared keyed table its row type; the constructor only passes the path on.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/tables/KeyedTable.h"
#include "monetization/IapShopElement.h"

namespace Quorrel {

/// The "IapShop" data table.
class IapShopTable : public Vastrel::KeyedTable<IapShopElement> {
  public:
    explicit IapShopTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
