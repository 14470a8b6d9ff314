/*
 * Grants one list holding several reward kinds and checks that each reaches its own balance and
 * that the result has been stored.
 */
#include "events/RewardGrant.h"
#include "foundation/data/StorageHelp.h"
#include "tests/events/EventsFixture.h"

namespace {

using Quorrel::ItemType;
using Quorrel::RewardData;
using Quorrel::RewardType;

class RewardGrantTest : public eventstest::EventsTest {};

TEST_F(RewardGrantTest, EachKindGoesToItsPlaceAndEndIsSkipped) {
    // The balances are read first, so the test checks differences and does not depend on what the
    // player starts with.
    const int cash = player().Cash;
    const int hints = player().getItemNum(ItemType::Hint);
    const int grids = player().getItemNum(ItemType::Grid);
    const int shuffles = player().getItemNum(ItemType::Shuffle);
    Quorrel::RewardGrant::Grant(std::vector<RewardData>{{RewardType::Cash, 30},
                                                        {RewardType::Hint, 2},
                                                        {RewardType::Grid, 1},
                                                        {RewardType::Shuffle, 3},
                                                        {RewardType::END, 99},
                                                        {RewardType::UnlimitedLife, 60}});
    EXPECT_EQ(player().Cash, cash + 30);
    EXPECT_EQ(player().getItemNum(ItemType::Hint), hints + 2);
    EXPECT_EQ(player().getItemNum(ItemType::Grid), grids + 1);
    EXPECT_EQ(player().getItemNum(ItemType::Shuffle), shuffles + 3);
    EXPECT_TRUE(player().isUnlimitedLifeTime());
    // An UnlimitedLife count is in minutes: 60 must put the end an hour ahead. The tolerance of
    // 0.1 allows six seconds for the time that passes between grant and check.
    const double minutes = (player().UnlimitedLifeTime - Vastrel::DateTimeUtil::Now()).TotalSeconds() / 60;
    EXPECT_NEAR(minutes, 60, 0.1);
    // The record on disk holds the grant.
    Quorrel::PlayerData reread;
    // Loading into a separate object reads what was stored, so a grant that changed only the
    // player in memory would fail here.
    Vastrel::Data::StorageHelp::Load(reread);
    EXPECT_EQ(reread.Cash, cash + 30);
}

}  // namespace
