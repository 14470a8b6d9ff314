/*
 * Turns a table resource into rows of text cells and passes them to the derived table. Init finds
 * the text, CreateTable deciphers it, and CreatePlainTable splits it and then calls the virtual
 * resetTable and parseTable. A resource that is missing or cannot be deciphered ends in a
 * TableError that names the table.
 */
#include "foundation/tables/TableBase.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/res/Resources.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/SecurityUtil.h"
#include "foundation/tables/GameTable.h"
#include "foundation/tables/TableError.h"

namespace Vastrel {

TableBase::TableBase(std::string tableName)
    : bundleName(Quorrel::GameTable::bundleName), tableName(std::move(tableName)) {}

void TableBase::resetTable() {
    engine::Log::error("Reset Need override!");
}

void TableBase::parseTable() {
    engine::Log::error("ParseTable Need override!");
}

engine::Task<void> TableBase::Init() {
    const std::string path =
        bundleName + "/" + std::to_string(Quorrel::GameConfig::TableGroup) + "/" + tableName;
    auto load = engine::Resources::current().textAsync(path);
    auto text = co_await load;
    // The configured group wins, e.g. "Table/2/Item"; only when that has no text is "Table/0/Item"
    // asked for, so a group can leave out tables it shares with group 0.
    if (!text) {
        auto fallback = engine::Resources::current().textAsync(bundleName + "/0/" + tableName);
        text = co_await fallback;
    }
    if (!text) throw TableError(tableName + ": no table resource at " + path + " nor in group 0");
    CreateTable(*text);
}

void TableBase::CreateTable(const std::string& resourceText) {
    std::string plain;
    try {
        plain = Data::SecurityUtil::Decrypt(resourceText, engine::Settings::getString("keys.table"));
    } catch (const Data::CipherError& e) {
        throw TableError(tableName + ": cannot decipher the table: " + e.what());
    }
    CreatePlainTable(plain);
}

// The result has at least one row and each row at least one cell; empty text gives a single empty
// cell. "Id\tName\r\n1\t\r\n" gives {Id, Name} and {1, ""}. A lone "\r" stays in its cell.
std::vector<std::vector<std::string>> TableBase::SplitText(std::string_view text) {
    std::string unified;
    unified.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unified.push_back(text[i]);
    // Only a final line break is dropped: a text without one keeps its last cell whole.
    if (!unified.empty() && unified.back() == '\n') unified.pop_back();
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (true) {
        const size_t end = unified.find('\n', start);
        const std::string_view line(unified.data() + start,
                                    (end == std::string::npos ? unified.size() : end) - start);
        std::vector<std::string> cells;
        size_t cellStart = 0;
        while (true) {
            const size_t tab = line.find('\t', cellStart);
            // On a line's last cell tab is npos, and substr cuts the oversized length at the end
            // of the line.
            cells.emplace_back(line.substr(cellStart, tab - cellStart));
            if (tab == std::string_view::npos) break;
            cellStart = tab + 1;
        }
        rows.push_back(std::move(cells));
        if (end == std::string::npos) return rows;
        start = end + 1;
    }
}

void TableBase::CreatePlainTable(std::string_view text) {
    // tableData has to be set before parseTable reads it. The reset in between drops the rows of
    // an earlier parse, so a table can be filled again.
    tableData = SplitText(text);
    resetTable();
    parseTable();
}

}  // namespace Vastrel
