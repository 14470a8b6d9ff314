/*
 * Loads the whole table registry from the built resources, once with the configured key and once
 * with a different one. ForceInit returns a task that needs frames to finish, so both tests step a
 * harness until it is done and then ask for the result, which throws if the load failed. The
 * registry is shared static state, which is why the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "daily/CashRewardAdjustTable.h"
#include "daily/DCLevelTable.h"
#include "daily/DailyBonusTable.h"
#include "daily/UserTypeTable.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "events/GoldenTileTable.h"
#include "events/NickNameTable.h"
#include "events/RankRewardTable.h"
#include "foundation/data/SecurityUtil.h"
#include "foundation/tables/GameTable.h"
#include "foundation/tables/TableError.h"
#include "foundation/tables/TableSource.h"
#include "level/GuideTable.h"
#include "level/ItemTable.h"
#include "monetization/IapShopTable.h"
#include "tests/foundation/TestEnvironment.h"
#include "ui/PopupOrderTable.h"
#include "ui/ThemeTable.h"

using engine::testing::Harness;
using Quorrel::GameTable;
using Vastrel::TableError;

class AllTablesLoad : public ::testing::Test {
  protected:
    // Resetting on both sides keeps tables loaded elsewhere out of this test, and this test's
    // tables out of later ones.
    void SetUp() override { GameTable::ResetForTest(); }
    void TearDown() override { GameTable::ResetForTest(); }

    // Runs the registry's load as the start sequence does, frames going on meanwhile.
    static void load(Harness& h) {
        auto task = GameTable::ForceInit("Table");
        ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 5.0));
        // Rethrows an error from the load, so the test fails with its message and not just with an
        // uninitialised registry.
        task.result();
    }
};

TEST_F(AllTablesLoad, TheBuiltResourcesLoadAllFifteen) {
    Harness h({.scene = ""});
    load(h);
    ASSERT_TRUE(GameTable::IsInit());
    EXPECT_EQ(GameTable::GetTable<Quorrel::ItemTable>().GetElement(1)->Name, "Hint");
    EXPECT_FALSE(GameTable::GetTable<Quorrel::NickNameTable>().GetAllElement().empty());
    EXPECT_FALSE(GameTable::GetTable<Quorrel::TileTable>().GetAllElement().empty());
    // GetTable throws when the registry is not loaded, so the calls need no further check. These
    // twelve and the three tables above make up the fifteen.
    EXPECT_NO_THROW({
        GameTable::GetTable<Quorrel::IapShopTable>();
        GameTable::GetTable<Quorrel::LevelTable>();
        GameTable::GetTable<Quorrel::InfinityLevelTable>();
        GameTable::GetTable<Quorrel::DCLevelTable>();
        GameTable::GetTable<Quorrel::CashRewardAdjustTable>();
        GameTable::GetTable<Quorrel::UserTypeTable>();
        GameTable::GetTable<Quorrel::DailyBonusTable>();
        GameTable::GetTable<Quorrel::GuideTable>();
        GameTable::GetTable<Quorrel::PopupOrderTable>();
        GameTable::GetTable<Quorrel::ThemeTable>();
        GameTable::GetTable<Quorrel::RankRewardTable>();
        GameTable::GetTable<Quorrel::GoldenTileTable>();
    });
    EXPECT_EQ(GameTable::GetTable<Quorrel::ItemTable>().bundleName, "Table");
}

TEST_F(AllTablesLoad, AnotherTableKeyEndsTheLoad) {
    Harness h({.scene = ""});
    // The key has to be replaced before ForceInit starts, while the harness with its settings
    // already exists.
    engine::Settings::set("keys.table", "Aa1Bb2Cc3Dd4Ee5Ff6Gg7Hh8Ii9Jj0Kk");
    // The load helper is no use here: it would let the expected error escape before the registry's
    // state could be checked.
    auto task = GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 5.0));
    EXPECT_FALSE(GameTable::IsInit());
    try {
        task.result();
        FAIL() << "no error";
    } catch (const TableError& e) {
        // rfind with position 0 tests for a prefix, so the rest of the message may vary.
        EXPECT_EQ(std::string(e.what()).rfind("IapShop: cannot decipher", 0), 0u) << e.what();
    }
    // After a failed load the registry refuses access altogether and does not hand out a partly
    // loaded set.
    EXPECT_THROW(GameTable::GetTable<Quorrel::IapShopTable>(), std::logic_error);
}
