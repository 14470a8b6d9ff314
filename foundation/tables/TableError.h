#pragma once

#include <stdexcept>
#include <string>

namespace Vastrel {

/// A cell that does not fit its column, found while a row is built; the table adds its name
/// and the row.
class TableCellError : public std::runtime_error {
  public:
    TableCellError(std::string column, const std::string& problem)
        : std::runtime_error(problem), column(std::move(column)) {}
    std::string column;
};

/// A table that cannot be loaded: the message names the table and, for a bad cell, the line
/// of the table text and the column.
class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Vastrel
