/*
 * Drives the update, update reward, tracking and notification screens in a running game through
 * simulated taps and checks what they leave in the player's data. A test prepares the saved
 * records and settings, opens a screen through its logic object or by name, lets it settle, acts
 * on nodes found by path and runs frames until the screen is gone. The logic objects, the data and
 * the store override are global, so records are set before a screen opens and the override is
 * cleared after the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daily/AllowTrackingUI.h"
#include "daily/TrackRewardUI.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/core/Util.h"
#include "sdk/notify/NotificationPermission.h"
#include "sdk/tracking/TrackingPrompt.h"
#include "sdk/tracking/TrackingSimulation.h"
#include "tests/level/LevelFlowFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace {

/// The update and tracking screens over the game's resources.
class RetentionScreens : public leveltest::LevelFlowTest {
  protected:
    void TearDown() override {
        // The store override is static and outlives the fixture; left set, it would make a later
        // test run as the store chosen here.
        Vastrel::Util::EditorIapProvider.reset();
        LevelFlowTest::TearDown();
    }
    // A path that finds no node counts as not shown. The forced case relies on this for CloseBtn,
    // and the suggested case then expects the same path to be shown, which proves that the path
    // itself is right.
    bool shown(const char* path) const {
        auto* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    // Waits for the screen to come to the top, then runs 30 more frames, half a second of game
    // time, before the caller looks up nodes or taps. A failed ASSERT_TRUE leaves only this
    // helper, so the test body still goes on.
    void settle(const char* screen) {
        ASSERT_TRUE(h->runUntil([screen] { return top() == screen; }, 2)) << screen;
        h->step(30);
    }
};

TEST_F(RetentionScreens, AForcedUpdateCannotBeClosedAndASuggestedOneCan) {
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::GP;
    // The build counts as version 9 in the update tests, so 10 is the lowest number that asks for
    // an update.
    engine::Settings::set("versions", {{"GPForceVersion", 10}});
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppLogic.ShowIfNeeded());
    settle("UpdateAppUI");
    EXPECT_FALSE(shown("UpdateAppUI/Panel/CloseBtn"));
    // With no close button to tap, the forced screen is closed from code so that the second half
    // can open it again.
    Quorrel::UIHelp::Close("UpdateAppUI");
    ASSERT_TRUE(h->runUntil([] { return !isOpen("UpdateAppUI"); }, 2));

    // This value carries no GPForceVersion. The close button expected below shows that the forced
    // 10 set earlier no longer counts.
    engine::Settings::set("versions", {{"GPSuggestVersion", 10}});
    // A suggestion is made once per calendar day, so the last showing is moved to the earliest
    // date; otherwise the showing just above could use up today's turn.
    Quorrel::DataMng::Instance().OtherData.UpdateShowTime = Vastrel::DateTime::MinValue();
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppLogic.ShowIfNeeded());
    settle("UpdateAppUI");
    EXPECT_TRUE(shown("UpdateAppUI/Panel/CloseBtn"));
    h->screenshot(h->shot("UpdateAppUI.png"));
    ASSERT_TRUE(h->tap("UpdateAppUI/Panel/CloseBtn"));
    EXPECT_TRUE(h->runUntil([] { return !isOpen("UpdateAppUI"); }, 2));
}

TEST_F(RetentionScreens, TheUpdateRewardPaysOnceOnCollect) {
    // Version 0 makes the save look like one that has not had the reward yet.
    Quorrel::DataMng::Instance().OtherData.UpdateRewardAppVersion = 0;
    player().Cash = 0;
    ASSERT_TRUE(Quorrel::LogicMng::Instance().UpdateAppRewardLogic.ShowIfNeeded());
    settle("UpdateAppRewardUI");
    EXPECT_EQ(h->find("UpdateAppRewardUI/Panel/UpdateCashTxt")->get<engine::Text>()->text(), "+100");
    h->screenshot(h->shot("UpdateAppRewardUI.png"));
    ASSERT_TRUE(h->tap("UpdateAppRewardUI/Panel/CollectBtn"));
    // The balance is read after the screen has closed, so a payment made at any point between the
    // tap and the close is included.
    EXPECT_TRUE(h->runUntil([] { return !isOpen("UpdateAppRewardUI"); }, 3));
    EXPECT_EQ(player().Cash, 100);
}

TEST_F(RetentionScreens, ThePrePromptShowsItsRewardsAndTheRewardScreenPaysWhenGranted) {
    // The recorder has to be in place before the screen opens, because the tap below is checked
    // through its request count.
    auto prompt = sdk::TrackingPromptRecorder::install();
    player().Level = 15;
    Quorrel::LogicMng::Instance().AllowTrackingLogic.Show();
    settle("AllowTrackingUI");
    auto* pre = dynamic_cast<Quorrel::AllowTrackingUI*>(ui().GetUIByName("AllowTrackingUI"));
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->itemList.size(), 3u);
    h->screenshot(h->shot("AllowTrackingUI.png"));
    ASSERT_TRUE(h->tap("AllowTrackingUI/Panel/okBtn"));
    EXPECT_EQ(prompt->preRequests, 1);
    EXPECT_TRUE(player().HasSetTracking);
    ASSERT_TRUE(h->runUntil([] { return !isOpen("AllowTrackingUI"); }, 2)) << "no permission to wait for";

    prompt->status = sdk::TrackingPrompt::Authorized;
    auto* reward = dynamic_cast<Quorrel::TrackRewardUI*>(Quorrel::UIHelp::Open("TrackRewardUI"));
    ASSERT_NE(reward, nullptr);
    int ok = 0;
    // Replaces whatever the screen would call at the end with a counter. The counter is a local,
    // so the test waits for the call before it leaves the scope.
    reward->okAction = [&] { ++ok; };
    settle("TrackRewardUI");
    h->screenshot(h->shot("TrackRewardUI.png"));
    // The reward is measured as a difference, so the starting balance of the level flow does not
    // matter: 150 must be added, whatever was there.
    const int cash = player().Cash;
    ASSERT_TRUE(h->tap("TrackRewardUI/Panel/okBtn"));
    ASSERT_TRUE(h->runUntil([&] { return ok == 1; }, 5));
    EXPECT_EQ(player().Cash - cash, 150);
    EXPECT_TRUE(player().HasGotTrackingReward);
}

TEST_F(RetentionScreens, TheDevicesOwnPanelAnswersThePrePromptWhichThenGoesOn) {
    struct Case {
        const char* button;
        int status;
        bool rewardDue;
    };
    player().Level = 15;
    // Both passes share one player, so HasSetTracking is already true when the second begins. What
    // differs is the device's answer.
    for (const Case c : {Case{"AllowBtn", sdk::TrackingPrompt::Authorized, true},
                         Case{"AskNotBtn", sdk::TrackingSimulation::Denied, false}}) {
        SCOPED_TRACE(c.button);
        auto device = std::make_shared<sdk::TrackingSimulation>();
        // A new simulation for each pass starts without the answer given in the previous one.
        sdk::TrackingPrompt::setCurrent(device);
        Quorrel::LogicMng::Instance().AllowTrackingLogic.Show();
        settle("AllowTrackingUI");
        int ok = 0;
        auto* pre = dynamic_cast<Quorrel::AllowTrackingUI*>(ui().GetUIByName("AllowTrackingUI"));
        ASSERT_NE(pre, nullptr);
        EXPECT_TRUE(static_cast<bool>(pre->okAction)) << "the widgets refresh after the answer";
        // The pointer and the counter belong to this pass; the screen is closed before the pass
        // ends, and the next one looks its screen up again.
        pre->okAction = [&] { ++ok; };
        ASSERT_TRUE(h->tap("AllowTrackingUI/Panel/okBtn"));
        const std::string button = std::string("TrackingPanel/") + c.button;
        // The device's panel is built some time after the tap, so its button is awaited rather
        // than expected at once.
        ASSERT_TRUE(h->runUntil([&] { return h->find(button) != nullptr; }, 2));
        EXPECT_TRUE(isOpen("AllowTrackingUI")) << "the pre-prompt waits for the answer";
        h->step(20);
        if (c.status == sdk::TrackingPrompt::Authorized) h->screenshot(h->shot("TrackingPanel.png"));
        ASSERT_TRUE(h->tap(button));
        ASSERT_TRUE(h->runUntil([] { return !isOpen("AllowTrackingUI"); }, 2));
        EXPECT_EQ(device->status, c.status);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(h->find("TrackingPanel"), nullptr);
        EXPECT_TRUE(player().HasSetTracking);
        // Level and HasSetTracking are the same in both passes, so the reward follows from the
        // status alone: due for Authorized, not for Denied.
        EXPECT_EQ(Quorrel::LogicMng::Instance().AllowTrackingLogic.checkPopAllowTrackingReward(),
                  c.rewardDue);
    }
}

TEST_F(RetentionScreens, AConfirmedTurnOnLeadsToTheGuideOnlyOnTheAppleBuildWhenTheSystemBlocks) {
    struct Case {
        Vastrel::IapProvider store;
        bool systemAllows;
        bool guide;
    };
    for (const Case c :
         {Case{Vastrel::IapProvider::Apple, false, true}, Case{Vastrel::IapProvider::Apple, true, false},
          Case{Vastrel::IapProvider::GP, false, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.store)) + (c.systemAllows ? " allows" : " blocks"));
        Vastrel::Util::EditorIapProvider = c.store;
        auto permission = std::make_shared<sdk::SimulatedNotificationPermission>(c.systemAllows);
        sdk::NotificationPermission::setCurrent(permission);
        auto& data = Quorrel::DataMng::Instance();
        // Both flags are put back in each pass, since the tap on SureBtn in the pass before has
        // turned the setting on.
        data.OtherData.IsRegisterNotification = false;
        data.SettingData.SetNotification(false);
        Quorrel::UIHelp::Open("NotificationTurnOnUI");
        settle("NotificationTurnOnUI");
        ASSERT_TRUE(h->tap("NotificationTurnOnUI/Panel/SureBtn"));
        ASSERT_TRUE(h->runUntil([] { return !isOpen("NotificationTurnOnUI"); }, 2));
        // Two of the three cases expect no guide, and there is no event to wait for in that case.
        // These 30 frames give a wrongly opened guide time to appear.
        h->step(30);
        EXPECT_TRUE(data.SettingData.Notification());
        EXPECT_EQ(isOpen("NotificationGuideUI"), c.guide);
        EXPECT_EQ(permission->requests, c.guide ? 1 : 0) << "registered on the way to the guide";
        // The first case leaves the guide open, so it is closed below before the next pass expects
        // it to be absent.
        if (!c.guide) continue;
        h->screenshot(h->shot("NotificationGuideUI.png"));
        ASSERT_TRUE(h->tap("NotificationGuideUI/Panel/ContinueBtn"));
        EXPECT_TRUE(h->runUntil([] { return !isOpen("NotificationGuideUI"); }, 2));
    }
}

}  // namespace
