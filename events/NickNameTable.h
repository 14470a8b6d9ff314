/*
 * Binds the nick name row type to the generic keyed table; the constructor only moves the path on.
 */
#pragma once

#include <string>
#include <utility>

#include "events/NickNameElement.h"
#include "foundation/tables/KeyedTable.h"

namespace Quorrel {

/// The "NickName" data table.
class NickNameTable : public Vastrel::KeyedTable<NickNameElement> {
  public:
    explicit NickNameTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
