#pragma once

#include <string>
#include <utility>

#include "foundation/tables/KeyedTable.h"
#include "ui/PopupOrderElement.h"

namespace Quorrel {

/// The "PopupOrder" data table (keyed by text).
class PopupOrderTable : public Vastrel::KeyedTable<PopupOrderElement, std::string> {
  public:
    explicit PopupOrderTable(std::string tablePath) : KeyedTable(std::move(tablePath)) {}
};

}  // namespace Quorrel
