#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace Vastrel {

/// One data table loaded from an encrypted tab-separated resource: the text is deciphered,
/// cut into rows and cells, and handed to the table's own parser.
class TableBase {
  public:
    /// Takes the resource folder from the registry being loaded.
    explicit TableBase(std::string tableName);
    virtual ~TableBase() = default;
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;

    /// Prepares the empty row collection; every table overrides it.
    virtual void resetTable();
    /// Turns `tableData` into rows; every table overrides it. Throws TableError.
    virtual void parseTable();

    /// Loads "<bundle>/<group>/<name>", falling back to group 0. Throws TableError.
    engine::Task<void> Init();
    /// Deciphers the resource text with the table key and parses it. Throws TableError.
    void CreateTable(const std::string& resourceText);
    /// The same for text already deciphered (the table tool and tests).
    void CreatePlainTable(std::string_view text);
    /// Rows and cells of a table text: "\r\n" reads as "\n" and a final line break is dropped.
    static std::vector<std::vector<std::string>> SplitText(std::string_view text);

    std::string bundleName;
    std::string tableName;
    /// The rows of the table text, header first, each cut into its cells.
    std::vector<std::vector<std::string>> tableData;
};

}  // namespace Vastrel
