// A player at level 14 on the day of the first start, with the reminders switched off three
// days ago: the home pass brings the daily bonus, a box pays at once, the video doubles it, and
// closing leads to the prompt to turn the reminders back on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "daily/DailyRewardLogic.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/FlyCashUI.h"
#include "sdk/ads/MediationSimulation.h"
#include "tests/app/AppFixture.h"
#include "ui/UIManager.h"

namespace {

const std::string kPanel = "DailyRewardUI/Panel/";
const std::string kReward = kPanel + "GetRewardPanel";

bool shown(engine::testing::Harness& h, const std::string& path) {
    engine::Node* n = h.find(path);
    return n && n->activeSelf();
}
bool isOpen(const std::string& name) {
    auto* ui = Vastrel::UI::UIManager::Instance()->GetUIByName(name);
    return ui && !ui->IsClosing();
}
void shot(engine::testing::Harness& h, const char* name) {
    if (const char* dir = std::getenv("QUORREL_SCREENSHOTS")) h.screenshot(std::string(dir) + "/" + name);
}

/// What the daily bonus can grant at a low balance, as one figure: coins, hints and shuffles.
int holdings() {
    const auto& p = Quorrel::DataMng::Instance().PlayerData;
    return p.Cash + p.getItemNum(Quorrel::ItemType::Hint) + p.getItemNum(Quorrel::ItemType::Shuffle);
}

TEST(RetentionRoad, FirstDayAtLevelFourteenTheBonusPaysDoubledThenTheTurnOnPromptFollows) {
    engine::testing::Harness h(apptest::offline());
    apptest::StartServices services;
    services.ads->control.fill = true;
    services.ads->control.seconds = 0.2;
    services.ads->control.outcome = sdk::MediationSimulation::Outcome::Complete;
    auto& data = Quorrel::DataMng::Instance();
    const auto now = Vastrel::DateTimeUtil::Now();
    auto& p = data.PlayerData;
    p.FirstAccessTime = now;
    p.Level = 14;
    p.Life = 5;
    p.LostLifeTime = now;
    p.Cash = 0;  // the low balance band: coins, hints or a shuffle
    p.Save();
    data.OtherData.GuideSteps = {5, 3, 3, 3, 3};
    data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
    data.OtherData.IsRegisterNotification = true;
    data.OtherData.TurnNotificationTipTime = now.AddHours(-72);
    data.OtherData.Save();
    data.SettingData.SetNotification(false);
    data.SettingData.Save();
    Quorrel::DataMng::ResetForTest();  // the game reads the record afresh: `data` is gone
    h.start();

    ASSERT_TRUE(h.runUntil([] { return isOpen("DailyRewardUI"); }, 30)) << "the home pass brings the bonus";
    ASSERT_TRUE(h.runUntil(
        [&] { return h.hitTest(kPanel + "ChoosePanel/ChooseBox/Boxes/Slot2/Box") != nullptr; }, 5));
    h.step(30);
    shot(h, "RetentionRoad-choose.png");
    auto& logic = Quorrel::LogicMng::Instance().DailyRewardLogic;
    const int before = holdings();
    ASSERT_TRUE(h.tap(kPanel + "ChoosePanel/ChooseBox/Boxes/Slot2/Box"));
    ASSERT_TRUE(logic.TodayReward.has_value());
    const int single =
        logic.TodayReward->Type == 0 ? logic.RewardCash : static_cast<int>(logic.TodayReward->Reward);
    ASSERT_GT(single, 0);
    EXPECT_EQ(holdings(), before + single) << "granted at the tap";
    auto& loaded = Quorrel::DataMng::Instance();
    EXPECT_EQ(loaded.OtherData.LastDailyBonusTime.Date(), now.Date());

    // The box moves to the centre for 0.3 s and opens for 1.65 s more.
    h.step(105);
    EXPECT_FALSE(shown(h, kReward)) << "1.75 s after the tap the box is still opening";
    ASSERT_TRUE(h.runUntil([&] { return shown(h, kReward); }, 0.3)) << "the reward panel by 1.95 s";

    const std::string video = kReward + "/RewardBox/WtachVideoToGet";
    ASSERT_TRUE(h.runUntil([&] { return services.ads->isRewardedVideoAvailable(); }, 5));
    h.step(30);
    ASSERT_TRUE(shown(h, video));
    ASSERT_TRUE(h.tap(video));
    ASSERT_TRUE(h.runUntil([&] { return holdings() == before + 2 * single; }, 10)) << holdings();
    ASSERT_TRUE(h.runUntil([&] { return !shown(h, video); }, 3)) << "the double once per opening";
    auto* amount = h.find(kReward + "/RewardBox/RewordNum")->get<engine::Text>();
    // A tool gift names its tool after the count.
    const int type = logic.TodayReward->Type;
    const std::string named = type == 1 ? " Hint" : type == 2 ? " Take out" : type == 3 ? " Shuffle" : "";
    EXPECT_TRUE(h.runUntil([&] { return amount->text() == "+" + std::to_string(2 * single) + named; }, 3))
        << amount->text();
    h.step(30);
    shot(h, "RetentionRoad-double.png");

    ASSERT_TRUE(h.tap(kReward + "/RewardBox/CollectRVBtn"));
    ASSERT_TRUE(h.runUntil([] { return isOpen("NotificationTurnOnUI"); }, 10));
    EXPECT_FALSE(isOpen("DailyRewardUI"));
    EXPECT_EQ(holdings(), before + 2 * single) << "the fly shows the coins, it grants none";
    if (logic.TodayReward->Type == 0) {
        EXPECT_TRUE(
            h.runUntil([&] { return Quorrel::FlyCashUI::CurDisplayCash == loaded.PlayerData.Cash; }, 5))
            << "the coins fly into the bar";
    }
    h.step(30);
    shot(h, "RetentionRoad-turnon.png");
}

}  // namespace
