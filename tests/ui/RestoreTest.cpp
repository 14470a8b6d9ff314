#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "sdk/store/Store.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/NoticeUI.h"
#include "ui/UIUtil2.h"

using namespace screentest;

namespace {

TEST_F(ScreenTest, RestoreReportsEachOutcomeByAPromptAndRefreshesShopsOnlyAfterASuccess) {
    struct Case {
        bool online, restored, removeAd;
        const char* title;
        const char* message;
        bool overlay;
        int refreshes;
    };
    const std::vector<Case> cases{
        {false, true, true, "NETWORK UNAVAILABLE", "Please connect to the internet and try again.", false, 0},
        {true, true, true, "RESTORE", "Restore successful!", true, 1},
        {true, true, false, "RESTORE",
         "No purchase needed to be restored. Please make sure to use the correct account that you purchased "
         "in "
         "the Store.",
         true, 1},
        {true, false, true, "RESTORE",
         "Restore failed, please try again! If this persists, please contact us!", true, 0},
    };
    int refreshes = 0;
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        "RefreshShopList", Vastrel::EventManager::TavoEventHandle::keyed(
                               this, "shop", [&](Vastrel::BaseEventParams*) { ++refreshes; }));
    for (const auto& c : cases) {
        const std::string label = c.message;
        refreshes = 0;
        h->platform().reach =
            c.online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable;
        sdk::StoreSimulation::install()->control.restoreSucceeds = c.restored;
        Quorrel::DataMng::Instance().PlayerData.SetIsRemoveAd(c.removeAd);
        Quorrel::UIUtil2::OnRestore();
        EXPECT_EQ(ui().GetUIByName("WaitingUI") != nullptr, c.overlay) << label;
        h->step();
        h->step();
        EXPECT_EQ(ui().GetUIByName("WaitingUI"), nullptr) << label;
        auto* notice = dynamic_cast<Quorrel::NoticeUI*>(ui().GetUIByName("NoticeUI"));
        ASSERT_NE(notice, nullptr) << label;
        EXPECT_EQ(notice->TitleMsg->text(), c.title) << label;
        EXPECT_EQ(notice->ShowMsg->text(), c.message);
        EXPECT_EQ(refreshes, c.refreshes) << label;
        h->runUntil([&] { return notice->canClick; }, 1.0);
        ASSERT_TRUE(h->tap("NoticeUI/Panel/OkBtn")) << label;
        h->runUntil([&] { return !ui().GetUIByName("NoticeUI"); }, 1.0);
    }
    sdk::Store::setCurrent(nullptr);
}

TEST_F(ScreenTest, NetworkCheckPromptsOnlyWhenOffline) {
    EXPECT_TRUE(Quorrel::UIUtil2::checkInternetReachable());
    EXPECT_EQ(ui().GetUIByName("NoticeUI"), nullptr);
    h->platform().reach = engine::Reachability::NotReachable;
    EXPECT_FALSE(Quorrel::UIUtil2::checkInternetReachable());
    auto* notice = dynamic_cast<Quorrel::NoticeUI*>(ui().GetUIByName("NoticeUI"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->TitleMsg->text(), "NETWORK UNAVAILABLE");
}

}  // namespace
