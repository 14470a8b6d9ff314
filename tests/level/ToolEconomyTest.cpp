/*
 * Checks what the use of a tool costs: a piece from stock first, then coins, and nothing on the
 * level that teaches that tool. The charging tests set a running level and a wallet, call the
 * logic, and compare its answer with the player record, the use counts and the reported events.
 * The later tests cover prices, count texts and the item table that gives the tools their names
 * and icons.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "foundation/registry/LogicMng.h"
#include "level/HintLogic.h"
#include "level/ItemTable.h"
#include "tests/level/ToolFixture.h"

namespace {

using Quorrel::HintLogic;
using Quorrel::ItemType;

class ToolEconomyTest : public tooltest::ToolTest {
  protected:
    HintLogic& logic() { return Quorrel::LogicMng::Instance().HintLogic; }
    // Looks the type up instead of indexing, which would add a missing entry to the very record
    // under test.
    int uses(ItemType type) {
        auto it = other().itemUseNum.find(type);
        return it == other().itemUseNum.end() ? 0 : it->second;
    }
};

struct ChargeCase {
    const char* name;
    ItemType type;
    int cash, stock;
    int level;  // the running regular level; 10 is the take-out tool's tutorial level
    bool affordable;
    int cashAfter, stockAfter, usesAfter;
    const char* event;  // "" for none
    bool isUseCash;
    int costCash;
};

TEST_F(ToolEconomyTest, ChargesStockThenCoinsAndNothingOnTheToolsTutorialLevel) {
    const ChargeCase cases[] = {
        {"hint from stock", ItemType::Hint, 500, 1, 5, true, 500, 0, 1, "Hint", false, 0},
        {"hint for coins", ItemType::Hint, 200, 0, 5, true, 0, 0, 1, "Hint", true, 200},
        {"take-out for coins", ItemType::Grid, 250, 0, 5, true, 50, 0, 1, "Grid", true, 200},
        {"shuffle for 60 coins, not counted", ItemType::Shuffle, 60, 0, 5, true, 0, 0, 0, "Shuffle", true,
         60},
        {"take-out free on its tutorial level", ItemType::Grid, 500, 2, 10, true, 500, 2, 0, "", false, 0},
        {"the hint pays on the take-out tutorial", ItemType::Hint, 500, 0, 10, true, 300, 0, 1, "Hint", true,
         200},
        // The tutorial masks all but the tool: a free use must not send an empty wallet to the shop.
        {"take-out free on its tutorial level with nothing", ItemType::Grid, 0, 0, 10, true, 0, 0, 0, "",
         false, 0},
        {"hint free on its tutorial level with nothing", ItemType::Hint, 0, 0, 3, true, 0, 0, 0, "", false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so this pair gives each a fresh start. gtest's own SetUp
        // before the body and TearDown after it still match up.
        TearDown();
        SetUp();
        playing(c.level);
        int stocks[3] = {0, 0, 0};
        // The type's number is the index, so the three tools must be numbered 0 to 2, in the order
        // in which wallet takes the stocks.
        stocks[int(c.type)] = c.stock;
        wallet(c.cash, stocks[0], stocks[1], stocks[2]);
        // Asked before the use, which changes the wallet it judges. A failed ASSERT ends the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(logic().CanUseItem(c.type), c.affordable);
        EXPECT_TRUE(logic().UseItem(c.type));
        EXPECT_EQ(player().Cash, c.cashAfter);
        EXPECT_EQ(player().getItemNum(c.type), c.stockAfter);
        EXPECT_EQ(uses(c.type), c.usesAfter);
        // An empty text starts with its terminating zero, which counts as false; such a free use
        // must report no event at all.
        if (*c.event) {
            ASSERT_EQ(events, std::vector<std::string>{c.event});
            EXPECT_EQ(last[c.event]["IsUseCash"], c.isUseCash);
            EXPECT_EQ(last[c.event]["CostCash"], c.costCash);
        } else {
            EXPECT_TRUE(events.empty());
        }
        // Stock and counts are saved: a fresh read of the records agrees.
        Quorrel::DataMng::ResetForTest();
        Vastrel::Data::StorageHelp::ResetForTest();
        EXPECT_EQ(player().getItemNum(c.type), c.stockAfter);
        EXPECT_EQ(uses(c.type), c.usesAfter);
    }
}

TEST_F(ToolEconomyTest, FiftyNineCoinsDoNotBuyAShuffle) {
    playing(5);
    wallet(59, 0, 0, 0);
    EXPECT_FALSE(logic().CanUseItem(ItemType::Shuffle));
    // One piece in stock is enough whatever the coins; without it, 59 misses the price of 60 by
    // one.
    wallet(59, 0, 0, 1);
    EXPECT_TRUE(logic().CanUseItem(ItemType::Shuffle));
}

TEST_F(ToolEconomyTest, AnUnpaidUseCountsAndRaisesNothing) {
    playing(5);
    wallet(150, 0, 0, 0);
    // Cleared so that the search below sees only lines logged from here on; stderr is off during
    // the call because the error is expected.
    engine::Log::clearMemory();
    engine::Log::setStderr(false);
    EXPECT_FALSE(logic().UseItem(ItemType::Hint));
    engine::Log::setStderr(true);
    EXPECT_EQ(player().Cash, 150);
    EXPECT_EQ(uses(ItemType::Hint), 0);
    EXPECT_TRUE(events.empty());
    bool logged = false;
    for (const auto& line : engine::Log::memory())
        logged |= line.level == engine::LogLevel::Error && line.message.find("UseItem") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ToolEconomyTest, PricesOfTheToolsAndNoneForBoosts) {
    EXPECT_EQ(logic().GetOriginalPrice(ItemType::Hint), 200);
    EXPECT_EQ(logic().GetOriginalPrice(ItemType::Grid), 200);
    EXPECT_EQ(logic().GetHintPrice(ItemType::Shuffle), 60);
    EXPECT_EQ(logic().GetOriginalPrice(ItemType::UnlimitedLife), 0);
}

TEST_F(ToolEconomyTest, CountTextsOfPiecesAndMinutes) {
    // Times are given in minutes: 45 stays "45m", 60 turns into "1h", and 90 / 60 gives "1.5h",
    // while whole hours show no decimals. Tools are counted in pieces with a plus sign.
    const struct {
        int count;
        ItemType type;
        const char* text;
    } cases[] = {
        {5, ItemType::Hint, "+5"},
        {45, ItemType::UnlimitedLife, "45m"},
        {60, ItemType::DoubleScore, "1h"},
        {120, ItemType::DoubleScore, "2h"},
        {90, ItemType::UnlimitedLife, "1.5h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HintLogic::GetElementIconCountStr(c.count, c.type), c.text) << c.count;
}

TEST_F(ToolEconomyTest, ItemRowsListInKeyOrderAndALaterRowReplacesItsKey) {
    Quorrel::ItemTable table("Item");
    // Four rows but three keys: the second row with Id 1 takes the place of the first, so its icon
    // is d and not b.
    table.CreatePlainTable("Id\tName\tIcon\n3\tShuffle\ta\n1\tHint\tb\n2\tGrid\tc\n1\tHint\td\n");
    const auto& all = table.GetAllElement();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Id, 1);
    EXPECT_EQ(all[0]->Icon, "d");
    EXPECT_EQ(all[1]->Id, 2);
    EXPECT_EQ(all[2]->Id, 3);
    // The same address means that a second call hands out the same list instead of building a new
    // one.
    EXPECT_EQ(&table.GetAllElement(), &all);
}

TEST_F(ToolEconomyTest, EveryItemOfTheBuiltTableHasItsIconInTheCommonAtlas) {
    auto load = Quorrel::GameTable::ForceInit("Table");
    // The load runs over several frames, so the rows are read only once it is done.
    ASSERT_TRUE(h->runUntil([&] { return load.done(); }, 5.0));
    load.result();
    const std::pair<ItemType, const char*> items[] = {{ItemType::Hint, "Hint"},
                                                      {ItemType::Grid, "Grid"},
                                                      {ItemType::Shuffle, "Shuffle"},
                                                      {ItemType::UnlimitedLife, "UnlimitedLife"},
                                                      {ItemType::DoubleScore, "DoubleScore"}};
    for (const auto& [type, name] : items) {
        const auto* row = logic().GetTableElementByItemType(type);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->Name, name);
        EXPECT_NE(logic().GetElementIconSpriteByItemType(type), nullptr) << name << ": common/" << row->Icon;
    }
}

}  // namespace
