// The cloud save as a tester plays it on the local game server with the menu's entry lowered:
// sign in through the stand-in's panel, save, win a level, load the copy back and restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Text.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "sdk/social/SignInSimulation.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tools/gameserver/GameServerFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::GameServer::GameServerFixture;

namespace {

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}

std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "cloud-road";
    std::filesystem::create_directories(dir);
    return dir;
}

/// On top, opened, taking taps; the network works in real time, so the wait does too.
bool ready(Harness& h, const std::string& name) {
    return testnet::stepRealtime(
        h,
        [&] {
            // Looked up anew at each step, as the screen may open, close or be replaced during the
            // wait. A screen that is not there gives false, and an active Musk under it means that
            // it is not taking taps yet.
            auto* s = ui().GetUIByName(name);
            engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
            return s && ui().GetTopUIName().value_or("") == name && s->canClick &&
                   !(musk && musk->activeInHierarchy());
        },
        20);
}

// Looks for the child under the named screen and taps its full path, since names repeat: both
// SaveLoadUI and CloudDataSelectUI have a saveBtn. A screen that never gets ready is reported with
// the one on top instead; a missing child only returns false.
bool tapIn(Harness& h, const std::string& screen, const std::string& child) {
    if (!ready(h, screen)) {
        ADD_FAILURE() << screen << " is not ready; top is " << ui().GetTopUIName().value_or("none");
        return false;
    }
    engine::Node* n = ui().GetUIByName(screen)->node()->findDeep(child);
    return n && h.tap(n->path());
}

// Empty when the notice or its text is missing, so a comparison fails instead of reading through
// null.
std::string noticeText(Harness& h) {
    engine::Node* n = h.find("NoticeUI/Panel/ShowMsg");
    auto* t = n ? n->get<engine::Text>() : nullptr;
    return t ? t->text() : "";
}

}  // namespace

TEST(CloudRoad, SignInSaveWinLoadAndComeHomeAtTheSavedLevel) {
    // Made before the harness, which needs its address and certificate file, and destroyed after
    // it, so the server outlives the game's requests.
    GameServerFixture server;
    Harness h(apptest::offline({{"ServerUrl.Test", server.baseUrl()},
                                {"net.caFile", server.caFile().string()},
                                {"SaveLoadUnlockLevel", "1"}}));
    // With this on the game talks to the address under ServerUrl.Test.
    Vastrel::AppConfig::debugMode = true;
    auto social = sdk::SignInSimulation::install();
    auto& ctrl = Quorrel::GameCtrl::Instance();
    const auto data = [] { return &Quorrel::DataMng::Instance(); };  // the restart loads the records anew

    apptest::startReturning(h, 12, 5, 300, {5, 3, 3, 3, 3});
    // A fatal failure in the helper returns only from the helper; this stops the test as well.
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(h.tap("GameUI/topBar/SettingBtn"));
    ASSERT_TRUE(tapIn(h, "MenuUI", "SaveLoadBtn"));
    ASSERT_TRUE(ready(h, "SignInUI"));
    h.step(20);
    EXPECT_TRUE(h.screenshot(shots() / "1-sign-in.png"));
    ASSERT_TRUE(tapIn(h, "SignInUI", "facebookBtn"));
    // The panel is the simulation's own, so the simulation is asked whether it shows.
    ASSERT_TRUE(h.runUntil([&] { return social->panelShown(); }, 3));
    h.step(5);
    EXPECT_TRUE(h.screenshot(shots() / "2-sign-in-panel.png"));
    ASSERT_TRUE(h.tap("SignInPanel/AllowBtn"));

    // Allowing the sign-in leads on to the save screen without another tap in the menu.
    ASSERT_TRUE(tapIn(h, "SaveLoadUI", "saveBtn"));
    ASSERT_TRUE(ready(h, "CloudDataSelectUI"));
    h.step(20);
    EXPECT_TRUE(h.screenshot(shots() / "3-select-save.png"));
    ASSERT_TRUE(tapIn(h, "CloudDataSelectUI", "saveBtn"));
    ASSERT_TRUE(ready(h, "NoticeUI"));
    EXPECT_EQ(noticeText(h), "Saved Successfully.");
    ASSERT_TRUE(h.tap("NoticeUI/Panel/OkBtn"));
    // The notice has already come, so the request is complete: one tap, one save, holding level
    // 12.
    ASSERT_EQ(server.requestsTo("Sync/save").size(), 1u);
    ASSERT_TRUE(tapIn(h, "MenuUI", "CloseBtn"));

    // The menu must be gone and the board taking taps before the hints are played.
    ASSERT_TRUE(h.runUntil([&] { return !ui().GetUIByName("MenuUI") && ctrl.canClick; }, 10));
    ASSERT_TRUE(apptest::winWithHints(h));
    // The win moves the local record to 13 while the cloud copy stays at 12; without that
    // difference the load could not be told from doing nothing.
    EXPECT_EQ(data()->PlayerData.Level, 13);
    ASSERT_TRUE(ready(h, "LevelclearUI"));
    auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
    ASSERT_TRUE(clear);
    // The continue button can appear later than the screen gets ready, so it is waited for by
    // itself.
    ASSERT_TRUE(h.runUntil(
        [&] {
            engine::Node* next = clear->node()->findDeep("ContinueBtn");
            return clear->getCanClick() && next && next->activeInHierarchy();
        },
        10));
    ASSERT_TRUE(h.tap(clear->node()->findDeep("ContinueBtn")->path()));
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick && ctrl.PlayingLevelId == 13; }, 20))
        << "top is " << ui().GetTopUIName().value_or("none") << ", level " << ctrl.PlayingLevelId;

    ASSERT_TRUE(h.tap("GameUI/topBar/SettingBtn"));
    // Signed in by now, the same button goes straight to SaveLoadUI, with no SignInUI between.
    ASSERT_TRUE(tapIn(h, "MenuUI", "SaveLoadBtn"));
    ASSERT_TRUE(tapIn(h, "SaveLoadUI", "loadBtn"));
    ASSERT_TRUE(ready(h, "CloudDataSelectUI"));
    h.step(20);
    EXPECT_TRUE(h.screenshot(shots() / "4-select-load.png"));
    ASSERT_TRUE(tapIn(h, "CloudDataSelectUI", "loadBtn"));
    ASSERT_TRUE(ready(h, "SaveLoadConfirmUI"));
    h.step(20);
    EXPECT_TRUE(h.screenshot(shots() / "5-confirm-load.png"));
    // Confirming replaces the local record with the copy and restarts the app.
    ASSERT_TRUE(tapIn(h, "SaveLoadConfirmUI", "okBtn"));

    // The level was running: home on top means the restart came.
    ASSERT_TRUE(ready(h, "MainUI")) << "top is " << ui().GetTopUIName().value_or("none");
    EXPECT_FALSE(ctrl.isGaming);
    // Down from 13, so the copy has replaced the record of the win; data() fetches the records
    // again after the restart.
    EXPECT_EQ(data()->PlayerData.Level, 12) << "home at the saved level";
    EXPECT_TRUE(Quorrel::LogicMng::Instance().AccountLogic.checkSignIn()) << "the restart keeps the sign-in";
    h.step(60);
    EXPECT_TRUE(h.screenshot(shots() / "6-home-after-load.png"));
}
