/*
 * Runs the restore-purchases action against a simulated store and checks what the player sees.
 * Each case sets the provider, the store state, the network and the remove-ad flag, calls
 * UIUtil2::OnRestore, and then reads the NoticeUI prompt and counts RefreshShopList messages. Two
 * smaller tests cover the waiting overlay during an Apple restore and the network check by itself.
 * The SDK, the current store and the provider override are global, so the tests reset them around
 * their work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "monetization/IAPSDK.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/NoticeUI.h"
#include "ui/UIUtil2.h"

using namespace screentest;

namespace {

TEST_F(ScreenTest, RestoreReportsEachOutcomeByAPromptAndRefreshesShopsOnlyAfterASuccess) {
    using Vastrel::IapProvider;
    // The first five fields set up the situation; title, message and refreshes are the expected
    // prompt and the expected number of RefreshShopList messages.
    struct Case {
        bool online;
        IapProvider store;
        bool initialised, appleAnswer, removeAd;
        const char* title;
        const char* message;
        int refreshes;
    };
    const char* failed = "Restore failed, please try again! If this persists, please contact us!";
    // Most rows spoil one condition. The offline row has everything else in order, so it shows
    // that the network is reported first. The row without remove-ad still expects one refresh,
    // since the restore itself succeeded and merely found nothing.
    const std::vector<Case> cases{
        {false, IapProvider::GP, true, true, true, "NETWORK UNAVAILABLE",
         "Please connect to the internet and try again.", 0},
        // Google Play answers at once; the store delivers owned purchases by itself.
        {true, IapProvider::GP, true, true, true, "RESTORE", "Restore successful!", 1},
        {true, IapProvider::GP, true, true, false, "RESTORE",
         "No purchase needed to be restored. Please make sure to use the correct account that you purchased "
         "in the Store.",
         1},
        {true, IapProvider::Apple, true, false, true, "RESTORE", failed, 0},
        {true, IapProvider::GP, false, true, true, "RESTORE", failed, 0},
    };
    int refreshes = 0;
    // A single subscription serves the whole table, which is why the counter goes back to 0 at the
    // start of each case.
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        "RefreshShopList", Vastrel::EventManager::TavoEventHandle::keyed(
                               this, "shop", [&](Vastrel::BaseEventParams*) { ++refreshes; }));
    for (const auto& c : cases) {
        const std::string label = c.message;
        refreshes = 0;
        // Drops the initialised state left by the previous case; the last row needs an SDK that
        // was never initialised.
        Quorrel::IAPSDK::Instance().ResetForTest();
        auto store = sdk::StoreSimulation::install();
        store->control.appleRestoreSucceeds = c.appleAnswer;
        Vastrel::Util::EditorIapProvider = c.store;
        engine::Settings::set("store", Vastrel::Util::IapProviderName(c.store));
        // The network is up during initialisation whatever the case says, and the case's own state
        // is applied afterwards. The offline row therefore tests a ready store that has lost its
        // connection, not a failed start.
        h->platform().reach = engine::Reachability::ViaLocalArea;
        if (c.initialised) {
            sdk::ConfigurationBuilder builder;
            builder.AddProduct("noAd", sdk::ProductType::NonConsumable, {});
            Quorrel::IAPSDK::Instance().Init(builder, true);
            h->step(2);
            ASSERT_TRUE(Quorrel::IAPSDK::Instance().IsInitialized()) << label;
        }
        h->platform().reach =
            c.online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable;
        // This flag separates the two Google Play successes: set, the prompt says the restore
        // worked; unset, it says there was nothing to restore.
        Quorrel::DataMng::Instance().PlayerData.SetIsRemoveAd(c.removeAd);
        Quorrel::UIUtil2::OnRestore();
        h->step();
        h->step();
        EXPECT_EQ(ui().GetUIByName("WaitingUI"), nullptr) << label;
        // The cast gives null both when no prompt is open and when the screen has another type, so
        // the assertion below covers both.
        auto* notice = dynamic_cast<Quorrel::NoticeUI*>(ui().GetUIByName("NoticeUI"));
        ASSERT_NE(notice, nullptr) << label;
        EXPECT_EQ(notice->TitleMsg->text(), c.title) << label;
        EXPECT_EQ(notice->ShowMsg->text(), c.message);
        EXPECT_EQ(refreshes, c.refreshes) << label;
        // The prompt ignores the player until its opening has ended, so the tap waits for
        // canClick. The case then waits for the prompt to go, or the next one could read this
        // case's texts.
        h->runUntil([&] { return notice->canClick; }, 1.0);
        ASSERT_TRUE(h->tap("NoticeUI/Panel/OkBtn")) << label;
        h->runUntil([&] { return !ui().GetUIByName("NoticeUI"); }, 1.0);
    }
    // The fixture's TearDown does not touch these globals, so they are cleared here for the tests
    // that follow.
    Quorrel::IAPSDK::Instance().ResetForTest();
    sdk::PurchasingService::setCurrent(nullptr);
    Vastrel::Util::EditorIapProvider.reset();
}

TEST_F(ScreenTest, AppleRestoreHoldsTheWaitingOverlayUntilTheStoreAnswers) {
    Quorrel::IAPSDK::Instance().ResetForTest();
    auto store = sdk::StoreSimulation::install();
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::Apple;
    sdk::ConfigurationBuilder builder;
    Quorrel::IAPSDK::Instance().Init(builder, true);
    h->step(2);
    Quorrel::UIUtil2::OnRestore();
    // Checked before a frame has run: the overlay has to appear inside OnRestore itself, and goes
    // once the store has answered in the frames below.
    EXPECT_NE(ui().GetUIByName("WaitingUI"), nullptr);
    h->step(3);
    EXPECT_EQ(ui().GetUIByName("WaitingUI"), nullptr);
    // One call to OnRestore must reach the store exactly once.
    EXPECT_EQ(store->restores, 1);
    Quorrel::IAPSDK::Instance().ResetForTest();
    sdk::PurchasingService::setCurrent(nullptr);
    Vastrel::Util::EditorIapProvider.reset();
}

TEST_F(ScreenTest, NetworkCheckPromptsOnlyWhenOffline) {
    EXPECT_TRUE(Quorrel::UIUtil2::checkInternetReachable());
    EXPECT_EQ(ui().GetUIByName("NoticeUI"), nullptr);
    h->platform().reach = engine::Reachability::NotReachable;
    EXPECT_FALSE(Quorrel::UIUtil2::checkInternetReachable());
    // No frame is stepped here, so the prompt has to be open by the time the check returns false.
    auto* notice = dynamic_cast<Quorrel::NoticeUI*>(ui().GetUIByName("NoticeUI"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->TitleMsg->text(), "NETWORK UNAVAILABLE");
}

}  // namespace
