// The coin bar follows the wallet on every road that changes it: the home bar is read after
// each step, once any flight is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/app/GameStart.h"
#include "foundation/config/GameConfig.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopElement.h"
#include "monetization/ShopItemCtrl.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/app/LevelPlay.h"
#include "tests/app/PlayerRoad.h"
#include "tests/app/ShopFixture.h"

namespace {

const std::string kHomeBar = "MainUI/topBar/ShopBtn/CashTxt";
const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
std::string top() {
    return ui().GetTopUIName().value_or("");
}
Quorrel::PlayerData& player() {
    return Quorrel::DataMng::Instance().PlayerData;
}

class CoinBarRoad : public ::testing::Test {
  protected:
    std::string homeBar() {
        engine::Node* n = h.find(kHomeBar);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no home bar>";
    }
    /// Home on top and taking taps, every coin flight over.
    bool home() {
        return road.ready("MainUI", 20) &&
               h.runUntil([] { return ui().GetUIByName("FlyCashUI") == nullptr; }, 5);
    }

    engine::testing::Harness h{apptest::offline()};
    apptest::StartServices services;
    apptest::Road road{h};
};

// The box is paid by the win; the level clear left by either road, before or after its box
// opened, the bars still count it.
TEST_F(CoinBarRoad, AChapterBoxLeftBeforeItsFlightIsShownByTheBars) {
    apptest::comeHome(h, 10, 5, 1000, {5, 3, 3, 3, 3});
    ASSERT_EQ(homeBar(), "1000");
    const auto winFromHome = [&] {
        ASSERT_TRUE(road.ready("MainUI") && h.tap(kPlay));
        ASSERT_TRUE(h.runUntil([] { return Quorrel::GameCtrl::Instance().isGaming; }, 20));
        player().SetItemNum(Quorrel::ItemType::Hint, 99);
        ASSERT_TRUE(apptest::winWithHints(h)) << "on top: " << top();
    };
    const auto clear = [] { return dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI")); };

    // Home once the box has opened: no flight on that road.
    winFromHome();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.runUntil([&] { return clear() && clear()->getCanClick(); }, 20));
    ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
    ASSERT_TRUE(home()) << "on top: " << top();
    EXPECT_EQ(player().Cash, 1000 + Quorrel::GameConfig::ChapterReward);
    EXPECT_EQ(homeBar(), std::to_string(player().Cash));

    // Continue while the box is still shut: the next level's bar counts it.
    player().Level = 20;
    player().Save();
    winFromHome();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.runUntil([&] { return clear() && clear()->isSkip; }, 20));
    ASSERT_FALSE(clear()->OpenBox);
    ASSERT_TRUE(road.tapIn("LevelclearUI", {"ContinueBtn"}));
    ASSERT_TRUE(h.runUntil(
        [] {
            return Quorrel::GameCtrl::Instance().isGaming &&
                   Quorrel::GameCtrl::Instance().PlayingLevelId == 21;
        },
        20));
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") == nullptr; }, 5));
    EXPECT_EQ(player().Cash, 1000 + 2 * Quorrel::GameConfig::ChapterReward) << "each box once";
    engine::Node* bar = h.find("GameUI/topBar/ShopBtn/CashTxt");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->get<engine::Text>()->text(), std::to_string(player().Cash));
}

// A purchase left on "Ask later" and approved while the game was away is granted at the next
// start: its coins fly into the bar as a Buy's do, and no coin is granted twice.
TEST(CoinBarRoadDeferred, APurchaseApprovedWhileAwayFliesIntoTheBarAtTheNextStart) {
    std::filesystem::path folder;
    int pack = 0;
    {
        auto o = apptest::offline();
        o.keepDataFolder = true;
        engine::testing::Harness h(o);
        apptest::StartServices services;
        apptest::Road road(h);
        folder = h.dataFolder();
        apptest::comeHome(h, 5, 5, 1000, {5, 3, 3, 3, 3});
        ASSERT_FALSE(HasFatalFailure());
        engine::Node* cell = shoptest::shopPageCell(h, "cashpack");
        ASSERT_NE(cell, nullptr);
        const Quorrel::IapShopElement* row = cell->get<Quorrel::ShopItemCtrl>()->Data.Data;
        ASSERT_NE(row, nullptr);
        pack = row->CashNum;
        ASSERT_TRUE(h.tap(cell->path() + "/BuyThisItem"));
        ASSERT_TRUE(h.runUntil([&] { return h.find("StorePanel/AskLaterBtn") != nullptr; }, 3));
        ASSERT_TRUE(h.tap("StorePanel/AskLaterBtn"));
        ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("WaitingUI") == nullptr; }, 3));
        h.step(30);
        EXPECT_EQ(player().Cash, 1000) << "nothing is granted before the approval";
    }
    {
        auto o = apptest::offline();
        o.folder = folder;
        engine::testing::Harness h(o);
        apptest::StartServices services;
        apptest::Road road(h);
        h.start();
        ASSERT_TRUE(
            h.runUntil([] { return top() == "MainUI" && Quorrel::IAPSDK::Instance().IsInitialized(); }, 30));
        ASSERT_TRUE(h.runUntil([&] { return player().Cash == 1000 + pack; }, 5)) << player().Cash;
        ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") != nullptr; }, 3))
            << "a flight shows it";
        ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") == nullptr; }, 5));
        engine::Node* bar = h.find(kHomeBar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->get<engine::Text>()->text(), std::to_string(1000 + pack));
        h.step(120);
        EXPECT_EQ(player().Cash, 1000 + pack);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
