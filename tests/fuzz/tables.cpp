// The table pipeline of the start sequence: a table resource deciphered with the table key and
// parsed into one of the fifteen tables. The first byte picks the table; with its high bit the
// rest is the resource as shipped (Base64 of the cipher text), else the deciphered text, so
// mutations reach the parsers. A table that cannot load is a TableError, nothing else.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "foundation/tables/TableError.h"
#include "level/GuideTable.h"
#include "level/ItemTable.h"
#include "monetization/IapShopTable.h"
#include "tests/fuzz/support/FuzzWorld.h"
#include "ui/PopupOrderTable.h"
#include "ui/ThemeTable.h"

namespace {

using namespace Quorrel;
using MakeTable = std::function<std::unique_ptr<Vastrel::TableBase>()>;

template <class T>
MakeTable maker(const char* name) {
    return [name] { return std::make_unique<T>(name); };
}

// In the order of the start sequence's load.
const std::vector<MakeTable>& tables() {
    static const std::vector<MakeTable> all = {
        maker<IapShopTable>("IapShop"),
        maker<ItemTable>("Item"),
        maker<LevelTable>("Level"),
        maker<InfinityLevelTable>("InfinityLevel"),
        maker<DCLevelTable>("DCLevel"),
        maker<CashRewardAdjustTable>("CashRewardAdjust"),
        maker<UserTypeTable>("UserType"),
        maker<DailyBonusTable>("DailyBonus"),
        maker<GuideTable>("Guide"),
        maker<PopupOrderTable>("PopupOrder"),
        maker<ThemeTable>("Theme"),
        maker<RankRewardTable>("RankReward"),
        maker<GoldenTileTable>("GoldenTile"),
        maker<NickNameTable>("NickName"),
        maker<TileTable>("Tile"),
    };
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadBuildSettings();
    const fuzzing::Choice input = fuzzing::choose(data, size);
    const auto table = tables()[input.among(tables().size())]();
    try {
        if (input.raw())
            table->CreateTable(std::string(input.rest));
        else
            table->CreatePlainTable(input.rest);
    } catch (const Vastrel::TableError&) {
    }
    return 0;
}
