/*
 * Binds the theme row type to the generic keyed table, which gets the path and does the work.
 */
#pragma once

#include <string>
#include <utility>

#include "foundation/tables/KeyedTable.h"
#include "ui/ThemeElement.h"

namespace Quorrel {

/// The "Theme" data table.
class ThemeTable : public Vastrel::KeyedTable<ThemeElement> {
  public:
    explicit ThemeTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
