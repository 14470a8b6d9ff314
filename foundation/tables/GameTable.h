#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/tables/TableBase.h"

namespace Quorrel {

/// The registry of the fifteen data tables: loads them one after the other at start-up and
/// hands out a loaded table by its type.
class GameTable {
  public:
    /// The resource folder of the tables being loaded ("Table").
    static inline std::string bundleName;

    /// Loads every table again, also when they were loaded before (each start does this).
    static engine::Task<void> ForceInit(std::string publicPath);
    /// Loads the tables unless they are loaded. A table that fails ends the whole load.
    static engine::Task<void> Init(std::string configBundleName);
    static bool IsInit() { return isInit; }

    /// The loaded table of exactly this type, e.g. `GameTable::GetTable<LevelTable>()`.
    template <class T>
    static T& GetTable() {
        const auto it = tableDic().find(typeid(T));
        if (it == tableDic().end()) throw std::logic_error("a table was asked for before it was loaded");
        return static_cast<T&>(*it->second);
    }

    /// The loaded table of exactly this type, or null before the tables are loaded.
    template <class T>
    static T* FindTable() {
        const auto it = tableDic().find(typeid(T));
        return it == tableDic().end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Forgets every table. Tests only.
    static void ResetForTest();
    /// Hands out `table` as the loaded table of its type. Tests only.
    template <class T>
    static void SetTableForTest(std::unique_ptr<T> table) {
        tableDic()[typeid(T)] = table.get();
        tableList().push_back(std::move(table));
    }

  private:
    static std::vector<std::unique_ptr<Vastrel::TableBase>>& tableList();
    static std::map<std::type_index, Vastrel::TableBase*>& tableDic();
    static inline bool isInit = false;
};

}  // namespace Quorrel
