/*
 * Builds the data tables in a fixed order, loads them one at a time and keeps them for lookup by
 * type. The list owns the tables and the map points at them, so the two are filled and emptied
 * together. isInit turns true only after the last table has loaded; a failure midway leaves it
 * false with the tables loaded so far still registered, and the next Init starts over. A reload
 * destroys the old tables, so references handed out earlier must not be kept across it.
 */
#include "foundation/tables/GameTable.h"

#include <utility>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "daily/CashRewardAdjustTable.h"
#include "daily/DCLevelTable.h"
#include "daily/DailyBonusTable.h"
#include "daily/UserTypeTable.h"
#include "events/GoldenTileTable.h"
#include "events/NickNameTable.h"
#include "events/RankRewardTable.h"
#include "level/GuideTable.h"
#include "level/ItemTable.h"
#include "monetization/IapShopTable.h"
#include "ui/PopupOrderTable.h"
#include "ui/ThemeTable.h"

namespace Quorrel {
namespace {

using TableList = std::vector<std::pair<std::type_index, std::unique_ptr<Vastrel::TableBase>>>;

template <class T>
void add(TableList& tables, const char* name) {
    tables.emplace_back(typeid(T), std::make_unique<T>(name));
}

// The tables in their load order, each with the type it is handed out under.
TableList makeTables() {
    TableList tables;
    add<IapShopTable>(tables, "IapShop");
    add<ItemTable>(tables, "Item");
    add<LevelTable>(tables, "Level");
    add<InfinityLevelTable>(tables, "InfinityLevel");
    add<DCLevelTable>(tables, "DCLevel");
    add<CashRewardAdjustTable>(tables, "CashRewardAdjust");
    add<UserTypeTable>(tables, "UserType");
    add<DailyBonusTable>(tables, "DailyBonus");
    add<GuideTable>(tables, "Guide");
    add<PopupOrderTable>(tables, "PopupOrder");
    add<ThemeTable>(tables, "Theme");
    add<RankRewardTable>(tables, "RankReward");
    add<GoldenTileTable>(tables, "GoldenTile");
    add<NickNameTable>(tables, "NickName");
    add<TileTable>(tables, "Tile");
    return tables;
}

}  // namespace

std::vector<std::unique_ptr<Vastrel::TableBase>>& GameTable::tableList() {
    static std::vector<std::unique_ptr<Vastrel::TableBase>> list;
    return list;
}

std::map<std::type_index, Vastrel::TableBase*>& GameTable::tableDic() {
    static std::map<std::type_index, Vastrel::TableBase*> dic;
    return dic;
}

engine::Task<void> GameTable::ForceInit(std::string publicPath) {
    isInit = false;
    auto init = Init(std::move(publicPath));
    co_await init;
}

engine::Task<void> GameTable::Init(std::string configBundleName) {
    if (isInit) co_return;
    bundleName = std::move(configBundleName);
    // bundleName must be set before this call, as each table copies it in its constructor.
    auto tables = makeTables();
    tableList().clear();
    tableDic().clear();
    for (auto& [type, table] : tables) {
        auto load = table->Init();
        co_await load;
        // Registering a table as soon as it has loaded lets a later one look it up while loading.
        // The raw pointer is taken before the move, which empties the unique_ptr but leaves the
        // table at the same address.
        tableDic()[type] = table.get();
        tableList().push_back(std::move(table));
    }
    isInit = true;
}

void GameTable::ResetForTest() {
    tableDic().clear();
    tableList().clear();
    isInit = false;
}

}  // namespace Quorrel
