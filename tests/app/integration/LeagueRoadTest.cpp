// The rank league on the local game server: at level 31 the intro's Go passes through the
// profile editor into the level; each win posts the new total and the level clear's medal brings
// the new rank; the home icon opens the group's table with the own row pinned when it is scrolled
// away; the period's end turns the league to its result, the claim flies the rank's coins, and
// the next period runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/RankItem.h"
#include "events/RankLevelClearWidget.h"
#include "events/RankPage.h"
#include "events/RankPinnedRow.h"
#include "events/RankRewardElement.h"
#include "events/RankUI.h"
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
#include "ui/UIScrollView.h"

using engine::testing::Harness;
using Quorrel::RankActivityStatus;
using Quorrel::GameServer::GameServerFixture;

using testnet::realNowMs;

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

Quorrel::LevelClearUI* levelClear() {
    return dynamic_cast<Quorrel::LevelClearUI*>(
        Vastrel::UI::UIManager::Instance()->GetUIByName("LevelclearUI"));
}

constexpr const char* kIcon = "MainUI/pagesPanel/pageView/content/mainPage/rankIconWidget";

Quorrel::RankPage* leaguePage() {
    auto* window = dynamic_cast<Quorrel::RankUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("RankUI"));
    return window && !window->IsClosing() ? window->rankPage : nullptr;
}

bool screenReady(Harness& h, const std::string& name) {
    return testnet::stepRealtime(h, [&] {
        auto* ui = Vastrel::UI::UIManager::Instance()->GetUIByName(name);
        return ui && ui->canClick && !ui->IsClosing();
    });
}

/// The page has its table from the server and shows it.
bool tableShown(Harness& h) {
    return testnet::stepRealtime(h, [] {
        Quorrel::RankPage* page = leaguePage();
        return page && !page->waitingNode->activeSelf() && !page->RankList.empty() &&
               page->ScrollView->node()->activeSelf();
    });
}

}  // namespace

TEST(LeagueRoad, TheIntrosGoPlaysWinsClimbTheTableAndThePeriodsEndPaysTheClaim) {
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
    auto& ctrl = Quorrel::GameCtrl::Instance();
    const auto player = []() -> Quorrel::PlayerData& { return Quorrel::DataMng::Instance().PlayerData; };

    // A returning player at level 31; the home pass may show the intro as soon as the window
    // is known, so home is not awaited on its own.
    apptest::saveReturning(31, 5, 100, {5, 3, 3, 3, 3});
    h.start();
    auto* manager = Vastrel::UI::UIManager::Instance();
    const auto homeReady = [&] {
        auto* home = manager->GetUIByName("MainUI");
        return home && home->canClick && manager->GetTopUIName().value_or("") == "MainUI";
    };
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return league.IsStatusGo() && (apptest::screenOpen("RankWindowUI") || homeReady()); }));
    // A reply after the home pass leaves the intro to the icon, which shows it while the player
    // has no rank.
    if (!apptest::screenOpen("RankWindowUI")) {
        h.step(30);
        ASSERT_TRUE(h.tap(std::string(kIcon) + "/btn"));
    }
    ASSERT_TRUE(screenReady(h, "RankWindowUI"));
    h.step(20);
    EXPECT_TRUE(h.screenshot(shots() / "intro.png"));
    EXPECT_FALSE(record().IsFirstStart);

    ASSERT_TRUE(h.tap("RankWindowUI/Panel/goBtn"));
    ASSERT_TRUE(screenReady(h, "EditProfileUI")) << "the first Go passes through the profile";
    h.step(10);
    EXPECT_TRUE(h.screenshot(shots() / "edit-profile.png"));
    ASSERT_TRUE(h.tap("EditProfileUI/Panel/ConfirmBtn"));
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20)) << "Go starts the level";
    EXPECT_EQ(ctrl.PlayingLevelId, 31);
    EXPECT_FALSE(apptest::screenOpen("RankWindowUI"));
    h.step(10);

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
        auto* panel = clear->node()->findDeep("rankWidget")->get<Quorrel::RankLevelClearWidget>();
        ASSERT_TRUE(h.runUntil([&] { return !panel->isAniming; }, 5));
        EXPECT_EQ(panel->rankText->text(), std::to_string(record().Rank)) << "the medal brought the rank";
        h.step(30);
        if (win == 2) {
            EXPECT_TRUE(h.screenshot(shots() / "level-clear.png"));
        }
        if (win == 3) break;
        engine::Node* next = clear->node()->findDeep("ContinueBtn");
        ASSERT_TRUE(next && h.tap(next->path()));
        ASSERT_TRUE(h.runUntil(
            [&] { return ctrl.isGaming && ctrl.canClick && ctrl.PlayingLevelId == 31 + win; }, 20));
        h.step(10);
    }
    EXPECT_EQ(record().ActivityOpenStartLevel, 32) << "the level after the first scoring win";

    // Home, and the icon opens the group's table: the whole group, rivals drawn, the player once.
    engine::Node* close = levelClear()->node()->findDeep("CloseBtn");
    ASSERT_TRUE(close && h.tap(close->path()));
    ASSERT_TRUE(screenReady(h, "MainUI"));
    h.step(30);
    ASSERT_TRUE(h.tap(std::string(kIcon) + "/btn"));
    ASSERT_TRUE(screenReady(h, "RankUI"));
    ASSERT_TRUE(tableShown(h));
    Quorrel::RankPage* page = leaguePage();
    ASSERT_EQ(page->RankList.size(), 30u);
    int selves = 0;
    for (const auto& row : record().RankList) {
        selves += row.isSelf;
        EXPECT_FALSE(row.PlayerName.empty());
    }
    EXPECT_EQ(selves, 1);
    const int rank = record().Rank;
    EXPECT_EQ(rank, league.GetMyRankItemData()->PlayerRank);

    // Scrolled to either end, the own row is out of sight at one of them at least (eight rows
    // show of thirty) and its copy is pinned to the edge it left by.
    ASSERT_TRUE(h.runUntil([&] { return !page->isRankUpAnim; }, 5)) << "a climb since the last look ends";
    int pinned = 0;
    for (float end : {1.0f, 0.0f}) {
        SCOPED_TRACE(end);
        page->ScrollRect->setVerticalNormalizedPosition(end);
        h.step(30);
        const float viewport = page->ScrollRect->viewport()->size().y;
        const auto place = Quorrel::RankPinnedRow::place(
            {page->ScrollRect->content()->size().y, viewport, page->MyRankItem->node()->size().y}, rank,
            page->ScrollRect->verticalNormalizedPosition());
        if (place == Quorrel::RankPinnedRow::Place::InView) continue;
        ++pinned;
        EXPECT_TRUE(page->MyRankItem->node()->activeSelf());
        const float y = place == Quorrel::RankPinnedRow::Place::Top
                            ? Quorrel::RankPinnedRow::topY(viewport)
                            : Quorrel::RankPinnedRow::bottomY(viewport, page->MyRankItem->node()->size().y);
        EXPECT_FLOAT_EQ(page->MyRankItem->node()->localPosition().y, y);
        EXPECT_TRUE(h.screenshot(shots() / (end > 0.5f ? "table-top.png" : "table-bottom.png")));
    }
    EXPECT_GE(pinned, 1);
    ASSERT_TRUE(h.tap("RankUI/Panel/closeBtn"));
    ASSERT_TRUE(screenReady(h, "MainUI"));

    // Past the period's end: the window timer moves on, and the ranked score makes a result.
    server.advanceClock(30 * 60);
    h.jump(30 * 60);
    ASSERT_TRUE(h.runUntil([&] { return league.CurrentStatus == RankActivityStatus::Result; }, 5));
    EXPECT_TRUE(league.HasResult());
    EXPECT_EQ(record().Times, 2);
    EXPECT_EQ(record().RankTimes, 1);
    h.step(10);
    EXPECT_TRUE(h.find(std::string(kIcon) + "/redPoint")->activeSelf()) << "the result waits";
    auto* countdown = h.find(std::string(kIcon) + "/countdown/rankCountdownText")->get<engine::Text>();
    EXPECT_EQ(countdown->text(), "FINISHED");
    EXPECT_TRUE(h.screenshot(shots() / "home-icon-result.png"));

    ASSERT_TRUE(h.tap(std::string(kIcon) + "/btn"));
    ASSERT_TRUE(screenReady(h, "RankUI"));
    ASSERT_TRUE(tableShown(h));
    page = leaguePage();
    EXPECT_TRUE(record().IsResult) << "the final table";
    const int finalRank = record().Rank;
    ASSERT_GE(finalRank, 1);
    const Quorrel::RankRewardElement* reward = league.GetCurrentRankReward(finalRank);
    const int coins = reward ? reward->CashNum : 0;
    ASSERT_TRUE(page->RewardBtn->node()->activeSelf());
    EXPECT_EQ(page->RewardText->text(), reward ? "Claim" : "Next");
    h.step(30);
    EXPECT_TRUE(h.screenshot(shots() / "table-result.png"));
    const int cash = player().Cash;

    ASSERT_TRUE(h.tap("RankUI/Panel/rankPage/rankNode/RewardBtn"));
    if (coins > 0) {
        ASSERT_TRUE(h.runUntil([] { return apptest::screenOpen("FlyCashUI"); }, 2)) << "the coins fly";
    }
    ASSERT_TRUE(testnet::stepRealtime(h, [&] { return !apptest::screenOpen("RankUI"); }))
        << "the claim closes";
    ASSERT_TRUE(testnet::stepRealtime(h, [&] { return league.CurrentStatus == RankActivityStatus::Go; }));
    EXPECT_EQ(player().Cash, cash + coins) << "rank " << finalRank;
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0]["Rank"], finalRank);
    EXPECT_EQ(payouts[0]["RewardCash"], coins);
    EXPECT_EQ(record().RankTimes, 2) << "the next period runs";
    EXPECT_EQ(record().Score, 0);
    EXPECT_TRUE(record().IsFirstStart);
}
