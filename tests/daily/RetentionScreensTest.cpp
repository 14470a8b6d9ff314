#include <gtest/gtest.h>

#include "daily/AllowTrackingUI.h"
#include "daily/TrackRewardUI.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/core/Util.h"
#include "sdk/tracking/TrackingPrompt.h"
#include "tests/level/LevelFlowFixture.h"
#include "ui/UIHelp.h"

namespace {

/// The update and tracking screens over the game's resources.
class RetentionScreens : public leveltest::LevelFlowTest {
  protected:
    void TearDown() override {
        Vastrel::Util::EditorIapProvider.reset();
        LevelFlowTest::TearDown();
    }
    bool shown(const char* path) const {
        auto* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    void settle(const char* screen) {
        ASSERT_TRUE(h->runUntil([screen] { return top() == screen; }, 2)) << screen;
        h->step(30);
    }
};

TEST_F(RetentionScreens, AForcedUpdateCannotBeClosedAndASuggestedOneCan) {
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::GP;
    engine::Settings::set("versions", {{"GPForceVersion", 10}});
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppLogic.ShowIfNeeded());
    settle("UpdateAppUI");
    EXPECT_FALSE(shown("UpdateAppUI/Panel/CloseBtn"));
    Quorrel::UIHelp::Close("UpdateAppUI");
    ASSERT_TRUE(h->runUntil([] { return !isOpen("UpdateAppUI"); }, 2));

    engine::Settings::set("versions", {{"GPSuggestVersion", 10}});
    Quorrel::DataMng::Instance().OtherData.UpdateShowTime = Vastrel::DateTime::MinValue();
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppLogic.ShowIfNeeded());
    settle("UpdateAppUI");
    EXPECT_TRUE(shown("UpdateAppUI/Panel/CloseBtn"));
    h->screenshot("/tmp/quorrel-shots/UpdateAppUI.png");
    ASSERT_TRUE(h->tap("UpdateAppUI/Panel/CloseBtn"));
    EXPECT_TRUE(h->runUntil([] { return !isOpen("UpdateAppUI"); }, 2));
}

TEST_F(RetentionScreens, TheUpdateRewardPaysOnceOnCollect) {
    Quorrel::DataMng::Instance().OtherData.UpdateRewardAppVersion = 0;
    player().Cash = 0;
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppRewardLogic.ShowIfNeeded());
    settle("UpdateAppRewardUI");
    EXPECT_EQ(h->find("UpdateAppRewardUI/Panel/UpdateCashTxt")->get<engine::Text>()->text(), "+100");
    h->screenshot("/tmp/quorrel-shots/UpdateAppRewardUI.png");
    ASSERT_TRUE(h->tap("UpdateAppRewardUI/Panel/CollectBtn"));
    EXPECT_TRUE(h->runUntil([] { return !isOpen("UpdateAppRewardUI"); }, 3));
    EXPECT_EQ(player().Cash, 100);
}

TEST_F(RetentionScreens, ThePrePromptShowsItsRewardsAndTheRewardScreenPaysWhenGranted) {
    auto prompt = sdk::TrackingPromptRecorder::install();
    player().Level = 15;
    Quorrel::LogicMng::Instance().AllowTrackingLogic.Show();
    settle("AllowTrackingUI");
    auto* pre = dynamic_cast<Quorrel::AllowTrackingUI*>(ui().GetUIByName("AllowTrackingUI"));
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->itemList.size(), 3u);
    h->screenshot("/tmp/quorrel-shots/AllowTrackingUI.png");
    ASSERT_TRUE(h->tap("AllowTrackingUI/Panel/okBtn"));
    EXPECT_EQ(prompt->preRequests, 1);
    EXPECT_TRUE(player().HasSetTracking);
    ASSERT_TRUE(h->runUntil([] { return !isOpen("AllowTrackingUI"); }, 2)) << "no permission to wait for";

    prompt->status = sdk::TrackingPrompt::Authorized;
    auto* reward = dynamic_cast<Quorrel::TrackRewardUI*>(Quorrel::UIHelp::Open("TrackRewardUI"));
    ASSERT_NE(reward, nullptr);
    int ok = 0;
    reward->okAction = [&] { ++ok; };
    settle("TrackRewardUI");
    h->screenshot("/tmp/quorrel-shots/TrackRewardUI.png");
    const int cash = player().Cash;
    ASSERT_TRUE(h->tap("TrackRewardUI/Panel/okBtn"));
    ASSERT_TRUE(h->runUntil([&] { return ok == 1; }, 5));
    EXPECT_EQ(player().Cash - cash, 150);
    EXPECT_TRUE(player().HasGotTrackingReward);
}

}  // namespace
