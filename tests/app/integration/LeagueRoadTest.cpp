// The rank league on the local game server: from level 31 with the intro seen, each win posts
// the new total; the group's table comes with drawn rivals; the period's end turns the league to
// its result, the claim pays the rank's rewards, and the next period runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "events/RankRewardElement.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/LevelClearUI.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tests/support/TestPopUp.h"
#include "tools/gameserver/GameServerFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::RankActivityStatus;
using Quorrel::GameServer::GameServerFixture;

namespace {

constexpr const char* kScore = "Activity/updateScore";

Quorrel::RankData& record() {
    return Quorrel::DataMng::Instance().RankData;
}

std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "league";
    std::filesystem::create_directories(dir);
    return dir;
}

int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Quorrel::LevelClearUI* levelClear() {
    return dynamic_cast<Quorrel::LevelClearUI*>(
        Vastrel::UI::UIManager::Instance()->GetUIByName("LevelclearUI"));
}

}  // namespace

TEST(LeagueRoad, WinsPostTotalsTheTableFillsThePeriodEndsInAResultAndTheClaimPays) {
    // Period 1 began a minute ago and runs for 29 more minutes.
    GameServerFixture server({.epochAgoMinutes = 1});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
    // The daily puzzle's suggestion and unlock would stand between a level clear and the next board.
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, false);
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCUnlockUI, false);
    std::vector<Vastrel::Data::Json> payouts;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "RankReward",
        Vastrel::Track::TrackListener::keyed(
            &payouts, "road", [&](Vastrel::Track::TrackEvent& e) { payouts.push_back(e.ToJson()); }));
    auto& league = Quorrel::LogicMng::Instance().RankLogic;
    auto& intro = Quorrel::LogicMng::Instance().RankWindowUILogic;
    const auto player = []() -> Quorrel::PlayerData& { return Quorrel::DataMng::Instance().PlayerData; };

    apptest::startReturning(h, 31, 5, 100, {5, 3, 3, 3, 3}, [&] { return league.IsStatusGo(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(record().Times, 1);
    EXPECT_EQ(record().RankTimes, 1);
    // The home page's pop-up pass shows the intro once the window is known; when the reply came
    // after that pass, the level start is the next place it is due.
    if (record().IsFirstStart) {
        ASSERT_TRUE(intro.IsNeedToShow());
        intro.Show();
    }
    EXPECT_FALSE(record().IsFirstStart);
    EXPECT_FALSE(intro.IsNeedToShow()) << "once per period";

    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        player().SetItemNum(Quorrel::ItemType::Hint, 99);
        ASSERT_TRUE(apptest::winWithHints(h));
        ASSERT_TRUE(
            testnet::stepRealtime(h, [&] { return server.requestsTo(kScore).size() == size_t(win); }));
        EXPECT_EQ(nlohmann::json::parse(server.requestsTo(kScore).back().plain)["score"], win);
        EXPECT_EQ(record().Score, win);
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return record().Rank > 0 && record().GroupID > 0; }));
        auto* clear = levelClear();
        ASSERT_NE(clear, nullptr);
        ASSERT_TRUE(h.runUntil([&] { return clear->getCanClick(); }, 15));
        h.step(30);
        if (win == 2) {
            EXPECT_TRUE(h.screenshot(shots() / "level-clear.png"));
        }
        if (win == 3) break;
        engine::Node* next = clear->node()->findDeep("ContinueBtn");
        ASSERT_TRUE(next && h.tap(next->path()));
        ASSERT_TRUE(h.runUntil(
            [&] {
                auto& ctrl = Quorrel::GameCtrl::Instance();
                return ctrl.isGaming && ctrl.canClick && ctrl.PlayingLevelId == 31 + win;
            },
            20));
        h.step(10);
    }
    EXPECT_EQ(record().ActivityOpenStartLevel, 32) << "the level after the first scoring win";

    // The league page's fetch: the whole group, rivals drawn, the player once.
    auto table = league.C2SGetRank();
    ASSERT_TRUE(testnet::stepRealtime(h, [&] { return table.done(); }));
    ASSERT_TRUE(table.result());
    ASSERT_EQ(record().RankList.size(), 30u);
    int selves = 0;
    for (const auto& row : record().RankList) {
        if (row.isSelf) {
            ++selves;
            EXPECT_EQ(row.PlayerName, "YOU");
        } else {
            EXPECT_FALSE(row.PlayerName.empty());
        }
    }
    EXPECT_EQ(selves, 1);
    EXPECT_EQ(record().Rank, league.GetMyRankItemData()->PlayerRank);

    // Past the period's end: the window timer moves on, and the ranked score makes a result.
    server.advanceClock(30 * 60);
    h.jump(30 * 60);
    ASSERT_TRUE(h.runUntil([&] { return league.CurrentStatus == RankActivityStatus::Result; }, 5));
    EXPECT_TRUE(league.HasResult());
    EXPECT_EQ(record().Times, 2);
    EXPECT_EQ(record().RankTimes, 1);

    auto final = league.C2SGetRank();
    ASSERT_TRUE(testnet::stepRealtime(h, [&] { return final.done(); }));
    EXPECT_TRUE(record().IsResult);
    const int rank = record().Rank;
    ASSERT_GE(rank, 1);
    const Quorrel::RankRewardElement* reward = league.GetCurrentRankReward(rank);
    const int cash = player().Cash;

    auto claim = league.getRewardAndResetRank();
    ASSERT_TRUE(testnet::stepRealtime(h, [&] { return claim.done(); }));
    EXPECT_EQ(player().Cash, cash + (reward ? reward->CashNum : 0)) << "rank " << rank;
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0]["Rank"], rank);
    EXPECT_EQ(payouts[0]["RewardCash"], reward ? reward->CashNum : 0);
    EXPECT_EQ(league.CurrentStatus, RankActivityStatus::Go) << "the next period runs";
    EXPECT_EQ(record().RankTimes, 2);
    EXPECT_EQ(record().Score, 0);
    EXPECT_TRUE(record().IsFirstStart);
}
