/*
 * Checks that a spend is refused or applied as a whole, and that item and level changes reach
 * their record and events. A handler on the shared bus records each redraw and the coin amount
 * sent with it.
 */
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/UpdateCashBarEventParams.h"
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::ItemType;
using Quorrel::PlayerData;
using Vastrel::DateTimeUtil;

namespace {

class PlayerWallet : public testrecords::RecordTest {};

}  // namespace

TEST_F(PlayerWallet, SpendsCheckBeforeTheyApply) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
    int redraws = 0;
    // Stays -1 until an event brings an amount, so a missing one cannot pass for a balance.
    int shown = -1;
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    bus.RegisterEventMessage(
        "UpdateCashBar",
        Vastrel::EventManager::TavoEventHandle::keyed(this, "bar", [&](Vastrel::BaseEventParams* params) {
            ++redraws;
            // Gives null for parameters of another type, and shown then keeps its value.
            auto* spent = dynamic_cast<Vastrel::UpdateCashBarEventParams*>(params);
            if (spent) shown = spent->Cash;
        }));
    EXPECT_FALSE(p.delCash(201));
    EXPECT_EQ(p.Cash, 200);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(p.delCash(60));
    EXPECT_EQ(p.Cash, 140);
    EXPECT_EQ(shown, 140) << "the coin display jumps to the wallet after a spend";
    EXPECT_EQ(redraws, 1);
    // The handler holds references to locals of this test and must not outlive them.
    bus.UnRegisterAllEventMessage();

    p.delItemNum(ItemType::Hint, 1);
    EXPECT_EQ(p.getItemNum(ItemType::Hint), 1);
    p.addItemNum(ItemType::DoubleScore, 30);
    EXPECT_EQ(DataMng::Instance().OtherData.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(30));
    // The purchase became time in OtherData, so no item is counted.
    EXPECT_EQ(p.getItemNum(ItemType::DoubleScore), 0);
    p.addLevel();
    EXPECT_EQ(events["LevelUp"], 1);
    EXPECT_EQ(restart().PlayerData.getItemNum(ItemType::Hint), 1);
}
