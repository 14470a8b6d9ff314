/*
 * Binds UserTypeElement rows to a keyed table, handing the table path on to the base class.
 */
#pragma once

#include <string>
#include <utility>

#include "daily/UserTypeElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "UserType" data table.
class UserTypeTable : public Vastrel::KeyedTable<UserTypeElement> {
  public:
    explicit UserTypeTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
