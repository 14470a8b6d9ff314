// The collect event on the local game server: its window turns a level's collect tiles on,
// matching them scores, the win banks and pays, and the window's end moves to the next theme.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tests/support/TestPopUp.h"
#include "tools/gameserver/GameServerFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::GActivityStatus;
using Quorrel::GActivityType;
using Quorrel::GameServer::GameServerFixture;

using testnet::realNowMs;

namespace {

void quietOtherEvents() {
    for (auto type : {Quorrel::PopUpUIType::RankWindowUI, Quorrel::PopUpUIType::VadEridStartUI,
                      Quorrel::PopUpUIType::VadEridUI, Quorrel::PopUpUIType::RedUzavStartUI,
                      Quorrel::PopUpUIType::RedUzavUI})
        Quorrel::TestPopUp::Script(type, false);
}

bool collectOnBoard() {
    auto* b = apptest::runningBoard();
    if (!b) return false;
    for (const auto* t : b->board.UpTiles)
        if (t->isCollectType()) return true;
    return false;
}

bool screenReady(Harness& h, const std::string& name) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return h.runUntil(
        [&] {
            auto* s = manager->GetUIByName(name);
            engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
            return s && manager->GetTopUIName().value_or("") == name && s->canClick &&
                   !(musk && musk->activeInHierarchy());
        },
        20);
}

std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "collect";
    std::filesystem::create_directories(dir);
    return dir;
}

const std::string kHomeBar = "MainUI/pagesPanel/pageView/content/mainPage/activityBar";

}  // namespace

TEST(CollectRoad, AWindowGivesCollectTilesTheWinPaysAStepAndTheEndMovesToTheOtherTheme) {
    // Window 2 (Didudo Roza) began a minute ago; window 3 begins in 19 minutes.
    GameServerFixture server({.epochAgoMinutes = 21});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
    // The daily puzzle's suggestion would stand between the second level and its board; the
    // league's and the races' windows are not part of this road.
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, false);
    quietOtherEvents();
    int paid = 0;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "LoopStageReward",
        Vastrel::Track::TrackListener::keyed(&paid, "road", [&](Vastrel::Track::TrackEvent&) { ++paid; }));

    // Nine points already banked in this window: the level's first collect tile reaches step 1.
    const auto data = [] { return &Quorrel::DataMng::Instance(); };  // the start loads the records anew
    data()->OtherData.goldenData.times = 2;
    data()->OtherData.goldenData.score = 9;
    data()->OtherData.goldenData.popStart = false;
    data()->OtherData.Save();
    auto& golden = Quorrel::LogicMng::Instance().GoldenLogic;
    auto& ctrl = Quorrel::GameCtrl::Instance();

    apptest::startReturning(h, 41, 5, 100, {5, 3, 3, 3, 3},
                            [&] { return golden.activity.status == GActivityStatus::Go; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(golden.activity.status, GActivityStatus::Go) << "the reply came before the level was built";
    EXPECT_EQ(golden.activity.type, GActivityType::CoffeeTime);
    ASSERT_TRUE(ctrl.matchLevelData);
    const int collect = ctrl.matchLevelData->collectTotalCount;
    EXPECT_GE(collect, 3);
    EXPECT_EQ(server.requestsTo("DozodaZudoActivity/getBothActivitiesInfo").size(), 1u);

    ASSERT_TRUE(apptest::hintUntil(h, collectOnBoard));
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "coffee-board.png"));
    const int cash = data()->PlayerData.Cash;
    ASSERT_TRUE(apptest::winWithHints(h));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(data()->OtherData.goldenData.rewardStep, 1);
    EXPECT_EQ(data()->OtherData.goldenData.score, 9 + collect - 10);
    EXPECT_GE(data()->PlayerData.Cash, cash + 50);

    // The level clear replays the win: the bar fills to step 1, the presenter shows its coins
    // until the player closes it, and the close flies them into the coin bar.
    const std::string clearBar = "LevelclearUI/panelCanvasGroup/activityBar";
    ASSERT_TRUE(h.runUntil(
        [&] {
            engine::Node* close = h.find(clearBar + "/goldenReward/view/btnNode");
            return close && close->activeInHierarchy();
        },
        20));
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "coffee-presenter.png"));
    EXPECT_TRUE(golden.isInGame) << "the level clear waits for the bar";
    ASSERT_TRUE(h.tap(clearBar + "/goldenReward/view/btnNode/closeBtn"));

    // A restart keeps the banked progress and asks for the windows again.
    ASSERT_TRUE(h.runUntil([&] { return !golden.isInGame; }, 20));
    const int kept = data()->OtherData.goldenData.score;
    Quorrel::GameStart::instance->restartApp();
    ASSERT_TRUE(h.runUntil([&] { return golden.activity.status == GActivityStatus::None; }, 10));
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return golden.activity.status == GActivityStatus::Go; }, 10));
    EXPECT_EQ(data()->OtherData.goldenData.score, kept);
    EXPECT_EQ(data()->OtherData.goldenData.rewardStep, 1);
    EXPECT_EQ(server.requestsTo("DozodaZudoActivity/getBothActivitiesInfo").size(), 2u);

    // Points banked in this window: a tap on the home bar opens the ladder.
    ASSERT_TRUE(screenReady(h, "MainUI"));
    ASSERT_TRUE(h.tap(kHomeBar + "/rootNode/barBtn"));
    ASSERT_TRUE(screenReady(h, "CoffeeProgressUI"));
    h.step(10);
    EXPECT_TRUE(h.screenshot(shots() / "ladder.png"));
    ASSERT_TRUE(h.tap("CoffeeProgressUI/Panel/closeBtn"));
    ASSERT_TRUE(screenReady(h, "MainUI"));

    // Twenty minutes on, past window 2's end and into window 3 (Zedo Duzurud).
    h.jump(20 * 60);
    ASSERT_TRUE(h.runUntil([&] { return golden.activity.type == GActivityType::CakeMadness; }, 5));
    EXPECT_EQ(golden.activity.status, GActivityStatus::Go);
    EXPECT_EQ(data()->OtherData.goldenData.times, 3);
    EXPECT_EQ(data()->OtherData.goldenData.score, 0);

    // The next level carries the other theme's tiles; leaving it would lose their points.
    ASSERT_TRUE(screenReady(h, "MainUI"));
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    EXPECT_EQ(ctrl.PlayingLevelId, 42);
    ASSERT_TRUE(apptest::hintUntil(h, collectOnBoard));
    ASSERT_TRUE(apptest::hintUntil(h, [&] { return golden.gameScore > 0; }));
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "cake-board.png"));
    ASSERT_TRUE(h.tap("GameUI/topBar/SettingBtn"));
    ASSERT_TRUE(screenReady(h, "MenuUI"));
    ASSERT_TRUE(h.tap("MenuUI/Panel/HomeObj/HomeBtn"));
    ASSERT_TRUE(screenReady(h, "LevelQuitUI"));
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "quit-page.png"));
}

TEST(CollectRoad, AFirstLookAtAZedoDuzurudWindowShowsTheIntroOnceAndThenTheHomeBar) {
    // Window 1 (Zedo Duzurud) began a minute ago.
    GameServerFixture server({.epochAgoMinutes = 1});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;  // the game asks the test server
    // The league's and the races' windows come first in the home pass at this level; they are
    // not this road's.
    quietOtherEvents();
    auto& data = Quorrel::DataMng::Instance();
    data.PlayerData.FirstAccessTime = Vastrel::DateTime(2026, 1, 1);
    data.PlayerData.Level = 41;
    data.PlayerData.Save();
    data.OtherData.GuideSteps = {5, 3, 3, 3, 3};
    data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;  // no update reward owed
    data.OtherData.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();     // today's bonus taken
    data.OtherData.Save();
    Quorrel::DataMng::ResetForTest();
    h.start();
    auto& golden = Quorrel::LogicMng::Instance().GoldenLogic;
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return golden.activity.status == GActivityStatus::Go; }, 10));
    EXPECT_EQ(golden.activity.type, GActivityType::CakeMadness);

    ASSERT_TRUE(screenReady(h, "CoffeeTimeUI")) << "the pop-up queue offers the intro";
    h.step(10);
    EXPECT_TRUE(h.screenshot(shots() / "cake-intro.png"));
    EXPECT_FALSE(Quorrel::DataMng::Instance().OtherData.goldenData.popStart);
    ASSERT_TRUE(h.tap("CoffeeTimeUI/Panel/closeBtn"));
    ASSERT_TRUE(screenReady(h, "MainUI"));
    engine::Node* bar = h.find(kHomeBar + "/rootNode");
    ASSERT_TRUE(bar && bar->activeInHierarchy()) << "the intro seen, the home bar shows";
    h.step(10);
    EXPECT_TRUE(h.find(kHomeBar + "/rootNode/timeNode")->activeInHierarchy());
    EXPECT_TRUE(h.screenshot(shots() / "cake-home-bar.png"));

    // Nothing collected yet: the bar opens the intro again.
    ASSERT_TRUE(h.tap(kHomeBar + "/rootNode/barBtn"));
    ASSERT_TRUE(screenReady(h, "CoffeeTimeUI"));
}
