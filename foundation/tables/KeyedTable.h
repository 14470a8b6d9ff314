#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/tables/ElementBase.h"
#include "foundation/tables/TableBase.h"
#include "foundation/tables/TableError.h"

namespace Vastrel {

/// The pattern every data table follows: rows after the header, keyed by their first cell (an
/// integer, or the text itself for a text key); a repeated key keeps its first place and takes
/// the later row's values.
template <class Element, class Key = int>
class KeyedTable : public TableBase {
  public:
    explicit KeyedTable(std::string tablePath) : TableBase(std::move(tablePath)) { KeyedTable::resetTable(); }

    void resetTable() override {
        ElementList.clear();
        order.clear();
        Elements.reset();
    }

    void parseTable() override {
        for (size_t row = 1; row < tableData.size(); ++row) {
            const auto& cells = tableData[row];
            const std::string where = tableName + ": line " + std::to_string(row + 1) + ", column ";
            try {
                Key key = keyOf(cells.at(0));
                Element element(cells);
                auto [it, added] = ElementList.insert_or_assign(key, std::move(element));
                if (added) order.push_back(key);
            } catch (const TableCellError& e) {
                throw TableError(where + (e.column.empty() ? "Id" : e.column) + ": " + e.what());
            }
        }
    }

    bool HaveElement(const Key& key) const { return ElementList.count(key) > 0; }

    /// The row, or null with the table's missing-row warning.
    Element* GetElement(const Key& key) {
        const auto it = ElementList.find(key);
        if (it != ElementList.end()) return &it->second;
        engine::Log::warning(tableName + "表格中找不到主key为 " + keyText(key) + " 的Element");
        return nullptr;
    }

    /// All rows in the order their keys first appeared; built on the first call and kept.
    const std::vector<Element*>& GetAllElement() {
        if (!Elements) {
            Elements.emplace();
            for (const auto& key : order) Elements->push_back(&ElementList.at(key));
        }
        return *Elements;
    }

    std::map<Key, Element> ElementList;
    std::optional<std::vector<Element*>> Elements;

  private:
    static Key keyOf(const std::string& cell) {
        if constexpr (std::is_same_v<Key, std::string>)
            return cell;
        else
            return ElementBase::ParseInt(cell);
    }
    static std::string keyText(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>)
            return key;
        else
            return std::to_string(key);
    }

    std::vector<Key> order;
};

}  // namespace Vastrel
