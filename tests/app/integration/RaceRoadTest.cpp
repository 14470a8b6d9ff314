// Both room races on the local game server at level 120: Zir Oder holds the race slot in its
// window, is joined, won and settled; at its window's end the slot moves to Vud Udad, whose
// join pays lives, whose level carries suns, and whose race end is settled.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "foundation/app/GameStart.h"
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
using Quorrel::GameServer::GameServerFixture;

using testnet::realNowMs;

namespace {

std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "races";
    std::filesystem::create_directories(dir);
    return dir;
}

bool sunsOnBoard() {
    auto* b = apptest::runningBoard();
    if (!b) return false;
    for (const auto* t : b->board.UpTiles)
        if (t->isGoldenActive()) return true;
    return false;
}

bool homeReady(Harness& h) {
    return h.runUntil(
        [&] {
            // Read anew each frame: a restart replaces the manager.
            auto* manager = Vastrel::UI::UIManager::Instance();
            if (!manager) return false;
            auto* s = manager->GetUIByName("MainUI");
            engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
            return s && manager->GetTopUIName().value_or("") == "MainUI" && s->canClick &&
                   !(musk && musk->activeInHierarchy());
        },
        20);
}

/// Runs a race call to its end on the wall clock (the server answers in real time).
template <class T>
T awaitReal(Harness& h, engine::Task<T> task) {
    EXPECT_TRUE(testnet::stepRealtime(
        h, [&] { return task.done(); }, 10));
    return task.done() ? task.result() : T{};
}

}  // namespace

TEST(RaceRoad, ZirOderHoldsTheSlotUntilItsWindowEndsThenVudUdadRunsItsRace) {
    // Zir Oder's window 1 began a minute ago and ends in 39; Vud Udad's begins in 29.
    GameServerFixture server({.epochAgoMinutes = 1});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
    // The race screens, the collect event's window and the league's intro are not part of this
    // road: their pop-ups stay quiet.
    for (auto type : {Quorrel::PopUpUIType::DCRecommendUI, Quorrel::PopUpUIType::CoffeeTimeUI,
                      Quorrel::PopUpUIType::RankWindowUI, Quorrel::PopUpUIType::VadEridStartUI,
                      Quorrel::PopUpUIType::VadEridUI, Quorrel::PopUpUIType::RedUzavStartUI,
                      Quorrel::PopUpUIType::RedUzavUI})
        Quorrel::TestPopUp::Script(type, false);
    const auto data = [] { return &Quorrel::DataMng::Instance(); };  // each start loads the records anew
    auto& logics = Quorrel::LogicMng::Instance();
    auto& zir = logics.VadEridLogic;
    auto& vud = logics.RedUzavLogic;

    // Join from the home screen as soon as the race is offered, then play a level.
    bool joining = false;
    apptest::startReturning(h, 120, 5, 100, {5, 3, 3, 3, 3}, [&] {
        if (zir.activity.status == GActivityStatus::Ready && !joining) {
            joining = true;
            zir.C2SJoin().detach();
        }
        return zir.activity.status == GActivityStatus::Go;
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(logics.GActivityManagerLogic.isInVadErid);
    EXPECT_EQ(vud.activity.status, GActivityStatus::None);
    EXPECT_EQ(server.requestsTo("VadEridActivity/joinRoom").size(), 1u);

    // One level short of the target: this win finishes the race in first place.
    data()->OtherData.vadEridData.score = 14;
    ASSERT_TRUE(apptest::winWithHints(h));
    EXPECT_EQ(data()->OtherData.vadEridData.score, 15);
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return zir.activity.status == GActivityStatus::Result; }, 10));
    EXPECT_EQ(data()->OtherData.vadEridData.rank, 1);
    EXPECT_EQ(data()->OtherData.vadEridData.rankList.size(), 5u);
    EXPECT_EQ(zir.AddMyRankRewardData(), 0);
    EXPECT_TRUE(data()->PlayerData.isUnlimitedLifeTime()) << "first place pays 60 minutes of lives";
    EXPECT_TRUE(data()->OtherData.vadEridData.gotReward);
    EXPECT_EQ(zir.activity.status, GActivityStatus::Ready) << "its window still runs: a new race is offered";

    // Forty minutes on, past Zir Oder's window and inside Vud Udad's.
    Quorrel::GameStart::instance->restartApp();
    ASSERT_TRUE(homeReady(h));
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return zir.activity.status == GActivityStatus::Ready; }, 10));
    h.jump(40 * 60);
    server.advanceClock(40 * 60);
    ASSERT_TRUE(h.runUntil([&] { return vud.activity.status == GActivityStatus::Ready; }, 5));
    EXPECT_FALSE(logics.GActivityManagerLogic.isInVadErid);
    EXPECT_EQ(zir.activity.status, GActivityStatus::Over);

    data()->PlayerData.UnlimitedLifeTime = Vastrel::DateTime();
    ASSERT_TRUE(awaitReal(h, vud.C2SJoin()));
    EXPECT_EQ(vud.activity.status, GActivityStatus::Go);
    EXPECT_TRUE(data()->PlayerData.isUnlimitedLifeTime());

    // The next level carries suns in its second stage; winning banks them.
    ASSERT_TRUE(homeReady(h));
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    ASSERT_TRUE(ctrl.matchLevelData);
    EXPECT_GT(ctrl.matchLevelData->goldenTotalCount, 0);
    ASSERT_TRUE(apptest::hintUntil(h, sunsOnBoard));
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "suns-board.png"));
    ASSERT_TRUE(apptest::winWithHints(h));
    EXPECT_GT(vud.gameScoreFromLevel, 0);
    EXPECT_EQ(data()->OtherData.redUzavData.score, vud.gameScoreFromLevel);
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return data()->OtherData.redUzavData.rankList.size() == 5; }, 10));

    // The race's quarter of an hour ends; settling leaves the event resting for the window.
    h.jump(16 * 60);
    server.advanceClock(16 * 60);
    ASSERT_TRUE(h.runUntil([&] { return vud.activity.status == GActivityStatus::Result; }, 5));
    vud.AddMyRankRewardData();
    EXPECT_TRUE(data()->OtherData.redUzavData.gotReward);
    EXPECT_EQ(vud.activity.status, GActivityStatus::Finish);
}
