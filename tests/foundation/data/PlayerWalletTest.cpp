#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMngHelp.h"
#include "monetization/FlyCashUI.h"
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
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    bus.RegisterEventMessage("UpdateCashBar", Vastrel::EventManager::TavoEventHandle::keyed(
                                                  this, "bar", [&](auto*) { ++redraws; }));
    EXPECT_FALSE(p.delCash(201));
    EXPECT_EQ(p.Cash, 200);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(p.delCash(60));
    EXPECT_EQ(p.Cash, 140);
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 140);
    EXPECT_EQ(redraws, 1);
    bus.UnRegisterAllEventMessage();

    p.delItemNum(ItemType::Hint, 1);
    EXPECT_EQ(p.getItemNum(ItemType::Hint), 1);
    p.addItemNum(ItemType::DoubleScore, 30);
    EXPECT_EQ(DataMng::Instance().OtherData.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(30));
    EXPECT_EQ(p.getItemNum(ItemType::DoubleScore), 0);
    p.addLevel();
    EXPECT_EQ(events["LevelUp"], 1);
    EXPECT_EQ(restart().PlayerData.getItemNum(ItemType::Hint), 1);
}
