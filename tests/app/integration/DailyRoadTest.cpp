// The daily challenge's road, headless through the real hit test: a player at the unlock level
// opens the daily tab, plays today's puzzle from the shipped tables, wins it and comes back to
// the daily page with the day finished.
#include <gtest/gtest.h>

#include <string>

#include "daily/DailyPage.h"
#include "engine/core/Culture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"

namespace {

// Drives the game through its scene tree: the records are prepared and saved, the game is started
// on them, and from then on it is moved by taps on node paths. Between taps the test steps frames
// until a condition holds, since screens open and close over time. The checks read both what is
// shown and what is recorded, and the date taken while the level runs ties the title, the saved
// record and the finished day together.
const std::string kDaily = "MainUI/pagesPanel/pageView/content/dailyPage";

// With no screen open this gives an empty string, which matches no screen name.
std::string top() {
    return Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or("");
}
// Being on top is not enough: the screen must also accept clicks, and its "Musk" node must not be
// active. A screen without that node counts as clear. Gives false if this does not come about
// within the limit.
bool homeReady(engine::testing::Harness& h) {
    return h.runUntil(
        [] {
            auto* home = Vastrel::UI::UIManager::Instance()->GetUIByName("MainUI");
            engine::Node* musk = home ? home->node()->find("Musk") : nullptr;
            return home && top() == "MainUI" && home->canClick && !(musk && musk->activeInHierarchy());
        },
        20);
}

TEST(DailyRoad, TodaysPuzzleFromTheDailyTabToItsWinAndBackToTheFinishedDay) {
    engine::testing::Harness h(apptest::offline());
    apptest::StartServices services;
    auto& data = Quorrel::DataMng::Instance();
    auto& p = data.PlayerData;
    p.FirstAccessTime = Vastrel::DateTime(2026, 1, 1);
    p.Level = 23;
    p.Life = 5;
    p.LostLifeTime = Vastrel::DateTimeUtil::Now();
    // A large stock, because winWithHints plays the level by using hints.
    p.SetItemNum(Quorrel::ItemType::Hint, 99);
    p.Save();
    data.OtherData.GuideSteps = {5, 3, 3, 3, 3};
    data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;  // no update reward owed
    data.OtherData.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();     // today's bonus taken
    data.OtherData.Save();
    // Drops the records in memory so that the start loads what was just saved. The references data
    // and p are not used beyond this point; later checks call Instance() again.
    Quorrel::DataMng::ResetForTest();
    h.start();
    ASSERT_TRUE(homeReady(h));

    ASSERT_TRUE(h.tap("MainUI/toggleGroup/tab2/btn"));
    ASSERT_TRUE(h.runUntil(
        [] {
            return dynamic_cast<Quorrel::MainUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("MainUI"))
                       ->currentIndex == 2;
        },
        5));
    h.step(60);
    // The pointer is read again after the level, so the test relies on the home screen's nodes
    // outliving the game.
    auto* page = h.find(kDaily)->get<Quorrel::DailyPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(h.find(kDaily + "/dailyPanel/unlockNode")->activeInHierarchy());
    EXPECT_EQ(page->bottomButtonStatus, Quorrel::BottomButtonStatus::Play);

    ASSERT_TRUE(h.tap(kDaily + "/dailyPanel/unlockNode/PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    EXPECT_EQ(ctrl.PlayingType, Quorrel::PuzzleType::DC);
    EXPECT_EQ(ctrl.PlayingLevelId, 1) << "the first day ever opened";
    // Taken once, so the title and the record's key speak of the same day.
    const Vastrel::DateTime today = Vastrel::DateTimeUtil::Now();
    engine::Node* title = h.find("GameUI")->findDeep("LevelText");
    ASSERT_NE(title, nullptr);
    // to_string adds no leading zero: the fifth is shown as "5", while the key below has "05".
    EXPECT_EQ(title->get<engine::Text>()->text(),
              engine::Culture::monthAbbreviation(today.Month()) + " " + std::to_string(today.Day()));

    ASSERT_TRUE(apptest::winWithHints(h));
    auto* clear = Vastrel::UI::UIManager::Instance()->GetUIByName("LevelclearUI");
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->node()->findDeep("WinObj")->activeInHierarchy()) << "the daily part";
    EXPECT_TRUE(clear->node()->findDeep("DCDayText")->activeInHierarchy());
    // The record is kept under year, month and day, so 5 March 2026 becomes "20260305".
    const std::string key = today.ToString("yyyyMMdd");
    EXPECT_EQ(Quorrel::DataMng::Instance().DCData.GetLevel(key), 1);

    // Waits until a tap would really land: the hit test at the button must return the button
    // itself or one of its children, not something lying over it. The button is looked up anew on
    // each pass, as it may become active only late.
    ASSERT_TRUE(h.runUntil(
        [&] {
            engine::Node* next = clear->node()->findDeep("ContinueBtn");
            engine::Node* hit = next && next->activeInHierarchy() ? h.hitTest(next->path()) : nullptr;
            auto* screen = dynamic_cast<Quorrel::LevelClearUI*>(clear);
            return screen && screen->canClick && screen->isAnimFinished && hit &&
                   (hit == next || hit->isChildOf(next));
        },
        10));
    ASSERT_TRUE(h.tap(clear->node()->findDeep("ContinueBtn")->path()));
    ASSERT_TRUE(homeReady(h)) << "on top: " << top();
    auto* home = dynamic_cast<Quorrel::MainUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("MainUI"));
    EXPECT_EQ(home->currentIndex, 2) << "back on the daily page";
    h.step(10);
    // The same page object showed Play before the level, so this proves that it refreshed on
    // return.
    EXPECT_EQ(page->bottomButtonStatus, Quorrel::BottomButtonStatus::Solved);
    EXPECT_EQ(Quorrel::DataMng::Instance().DCData.Date2Level.at(key), 1);
    EXPECT_FALSE(ctrl.isGaming);
    h.screenshot(h.shot("DailyRoad-finished.png"));
}

}  // namespace
