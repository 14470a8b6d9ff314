/*
 * Drives the level, coins, tools and lives to INT_MAX and INT_MIN, where plain int arithmetic
 * would overflow, which is undefined behaviour in C++. Values are placed just short of a limit,
 * then changed by more than the room left.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::ItemType;

namespace {

class PlayerSaturation : public testrecords::RecordTest {};

}  // namespace

// A tampered record sits at the ends of int: gains and losses stop there and are saved so.
TEST_F(PlayerSaturation, CountsStopAtTheEndsOfIntInsteadOfWrapping) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());

    p.Level = INT_MAX;
    p.addLevel();
    EXPECT_EQ(p.Level, INT_MAX);

    p.Cash = INT_MAX - 5;
    p.addCash(200);
    EXPECT_EQ(p.Cash, INT_MAX);
    p.BankCash = 1000;
    p.getBankCash();
    // The wallet is already full, so a withdrawal must not push it past the limit.
    EXPECT_EQ(p.Cash, INT_MAX) << "the piggy bank's coins";
    p.Cash = INT_MIN + 5;
    p.addCash(-200);
    EXPECT_EQ(p.Cash, INT_MIN);
    // Taking away INT_MIN from INT_MIN gives 0; negating the amount first would not work, as its
    // positive counterpart does not fit in int.
    EXPECT_TRUE(p.delCash(INT_MIN)) << "a negative spend is a gain";
    EXPECT_EQ(p.Cash, 0);
    p.Cash = INT_MAX;
    EXPECT_TRUE(p.delCash(-1));
    EXPECT_EQ(p.Cash, INT_MAX);

    for (ItemType tool : {ItemType::Hint, ItemType::Grid, ItemType::Shuffle}) {
        SCOPED_TRACE(static_cast<int>(tool));
        p.SetItemNum(tool, INT_MAX);
        p.addItemNum(tool, 3);
        EXPECT_EQ(p.getItemNum(tool), INT_MAX);
        p.SetItemNum(tool, INT_MIN + 1);
        p.delItemNum(tool, 3);
        EXPECT_EQ(p.getItemNum(tool), INT_MIN);
        p.delItemNum(tool, INT_MIN);
        EXPECT_EQ(p.getItemNum(tool), 0);
    }

    auto& again = restart().PlayerData;
    EXPECT_EQ(again.Level, INT_MAX);
    EXPECT_EQ(again.Cash, INT_MAX);
    EXPECT_EQ(again.getItemNum(ItemType::Shuffle), 0);
}

TEST_F(PlayerSaturation, LivesStopAtTheLowEndOfInt) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
    // Closes the unlimited window, inside which delLife would take nothing.
    p.UnlimitedLifeTime = Vastrel::DateTime::MinValue();
    p.Life = INT_MIN + 1;
    p.LostLifeTime = Vastrel::DateTimeUtil::Now();
    // Two steps more than the one left above INT_MIN.
    p.delLife(3);
    EXPECT_EQ(p.Life, INT_MIN);
}
