// The collect event on the local game server: its window turns a level's collect tiles on,
// matching them scores, the win banks and pays, and the window's end moves to the next theme.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tools/gameserver/GameServerFixture.h"

using engine::testing::Harness;
using Quorrel::GActivityStatus;
using Quorrel::GActivityType;
using Quorrel::GameServer::GameServerFixture;

namespace {

int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TEST(CollectRoad, AWindowGivesCollectTilesTheWinPaysAStepAndTheEndMovesToTheOtherTheme) {
    // Window 2 (Didudo Roza) began a minute ago; window 3 begins in 19 minutes.
    GameServerFixture server({.epochAgoMinutes = 21});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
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

    apptest::startReturning(h, 41, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(golden.activity.status, GActivityStatus::Go) << "the reply came before the level was built";
    EXPECT_EQ(golden.activity.type, GActivityType::CoffeeTime);
    ASSERT_TRUE(ctrl.matchLevelData);
    const int collect = ctrl.matchLevelData->collectTotalCount;
    EXPECT_GE(collect, 3);
    EXPECT_EQ(server.requestsTo("DozodaZudoActivity/getBothActivitiesInfo").size(), 1u);

    const int cash = data()->PlayerData.Cash;
    ASSERT_TRUE(apptest::winWithHints(h));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(data()->OtherData.goldenData.rewardStep, 1);
    EXPECT_EQ(data()->OtherData.goldenData.score, 9 + collect - 10);
    EXPECT_GE(data()->PlayerData.Cash, cash + 50);

    // Twenty minutes on, past window 2's end and into window 3 (Zedo Duzurud).
    ASSERT_TRUE(h.runUntil([&] { return !golden.isInGame; }, 20));
    h.jump(20 * 60);
    ASSERT_TRUE(h.runUntil([&] { return golden.activity.type == GActivityType::CakeMadness; }, 5));
    EXPECT_EQ(golden.activity.status, GActivityStatus::Go);
    EXPECT_EQ(data()->OtherData.goldenData.times, 3);
    EXPECT_EQ(data()->OtherData.goldenData.score, 0);
}
