#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/tables/GameTable.h"
#include "level/ItemTable.h"
#include "monetization/IapShopTable.h"

namespace Quorrel {

/// Hands out a table as the game ships it, for tests that run without the start sequence.
template <class T>
void UseShippedTable(const std::string& name) {
    std::ifstream in(QUORREL_TESTS_DIR "/../data/tables/" + name + ".tsv");
    std::stringstream text;
    text << in.rdbuf();
    auto table = std::make_unique<T>(name);
    table->CreatePlainTable(text.str());
    GameTable::SetTableForTest(std::move(table));
}

/// What the shop screens read: the products and the tools' icons.
inline void UseShippedShopTable() {
    UseShippedTable<IapShopTable>("IapShop");
    UseShippedTable<ItemTable>("Item");
}

}  // namespace Quorrel
