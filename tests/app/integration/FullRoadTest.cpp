// The whole game in one sitting against the local game server, from a fresh data folder: the
// first level, wins and a loss, the shop, the ads, the daily challenge and bonus, the cloud
// save, the collect event, the league, the two races, the cross-promotion block and the
// analytics record of it all. Each step looks at what the player sees: the wallet, the records,
// the screen on top and its texts. Where the road needs a higher level, a tester moves the
// saved record on and opens the game again, as the save tool does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "daily/DCLogic.h"
#include "daily/DailyPage.h"
#include "daily/TimeMode_DCCalendarDayWidget.h"
#include "daily/TimeMode_DCRewardWidget.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/BoxRewardUI.h"
#include "events/RankPage.h"
#include "events/RankRewardElement.h"
#include "events/RankUI.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IapShopElement.h"
#include "monetization/ShopItemCtrl.h"
#include "races/RedUzavUI.h"
#include "races/VadEridItem.h"
#include "races/VadEridUI.h"
#include "sdk/ads/MediationSimulation.h"
#include "sdk/analytics/AnalyticsRecord.h"
#include "sdk/social/SignInSimulation.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/app/PlayerRoad.h"
#include "tests/app/ShopFixture.h"
#include "tests/support/LoopbackNet.h"
#include "tests/support/TestPopUp.h"
#include "tools/gameserver/GameServerFixture.h"
#include "tools/gameserver/PromotionCatalogue.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

using engine::testing::Harness;
using Quorrel::GActivityStatus;
using Quorrel::GameServer::GameServerFixture;
using Quorrel::GameServer::PromotionCatalogue;

using testnet::realNowMs;

namespace {

namespace fs = std::filesystem;

const std::string kMainPage = "MainUI/pagesPanel/pageView/content/mainPage";
const std::string kPlay = kMainPage + "/PlayBtn";
const std::string kDaily = "MainUI/pagesPanel/pageView/content/dailyPage";
const std::string kHomeCash = "MainUI/topBar/ShopBtn/CashTxt";
const std::string kLeagueIcon = kMainPage + "/rankIconWidget";
const std::string kRaceIcons = kMainPage + "/raceIcons";

Quorrel::DataMng& data() {
    return Quorrel::DataMng::Instance();  // read anew: every start loads the records again
}
Quorrel::PlayerData& player() {
    return data().PlayerData;
}
Quorrel::GameCtrl& ctrl() {
    return Quorrel::GameCtrl::Instance();
}
Quorrel::LogicMng& logics() {
    return Quorrel::LogicMng::Instance();
}
std::string top() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager ? manager->GetTopUIName().value_or("") : "";
}
/// The promotion server's creatives: the test's own picture under every name it serves.
fs::path creativesFolder() {
    const fs::path folder = fs::temp_directory_path() / ("full-road-creatives-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path picture = fs::path(QUORREL_TESTS_DIR) / "online/fixtures/creative_4frames.png";
    for (const std::string& name : PromotionCatalogue(folder).adNames())
        fs::copy_file(picture, folder / name, fs::copy_options::overwrite_existing);
    return folder;
}

class FullRoad : public ::testing::Test {
  protected:
    FullRoad() {
        h.platform().wallClockMs = realNowMs();
        Vastrel::AppConfig::debugMode = true;  // the game asks the local server
        // Screens these steps do not visit, or visit through the event's logic: the player
        // would close them, the road keeps them quiet.
        for (auto type : {Quorrel::PopUpUIType::DCRecommendUI, Quorrel::PopUpUIType::DCUnlockUI,
                          Quorrel::PopUpUIType::OfferUI, Quorrel::PopUpUIType::RankWindowUI,
                          Quorrel::PopUpUIType::VadEridStartUI, Quorrel::PopUpUIType::VadEridUI,
                          Quorrel::PopUpUIType::RedUzavStartUI, Quorrel::PopUpUIType::RedUzavUI,
                          Quorrel::PopUpUIType::RateUI, Quorrel::PopUpUIType::RemoveAdUI,
                          Quorrel::PopUpUIType::AllowTrackingUI})
            Quorrel::TestPopUp::Script(type, false);
        services.ads->control.fill = true;
        services.ads->control.seconds = 0.2;
    }
    ~FullRoad() override { fs::remove_all(creatives); }

    engine::testing::HarnessOptions options() {
        auto o =
            apptest::offline({{"ServerUrl.Test", server.baseUrl()},
                              {"net.caFile", server.caFile().string()},
                              {"SaveLoadUnlockLevel", "1"},
                              {"CrossPromotion.ServerApiUrl", promo.baseUrl()},
                              {"CrossPromotion.ServerApiUrlTest", promo.baseUrl()},
                              {"CrossPromotion.ServerResUrl", promo.baseUrl() + "/crosspromotion/blockad"}});
        return o;
    }

    // ---- Moving about --------------------------------------------------------------------

    /// The screen is on top, opened and taking taps; the network answers in real time.
    static bool isReady(const std::string& name) {
        auto* manager = Vastrel::UI::UIManager::Instance();
        auto* s = manager ? manager->GetUIByName(name) : nullptr;
        engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
        return s && top() == name && s->canClick && !(musk && musk->activeInHierarchy());
    }
    bool ready(const std::string& name, double realSeconds = 20) {
        return testnet::stepRealtime(
            h, [&] { return isReady(name); }, realSeconds);
    }
    /// Home on top and taking taps, after the screens the home pass brings: the daily bonus is
    /// taken, and an ad, the reminders' prompt and the collect event's intro are closed, as a
    /// player does.
    bool home() {
        for (int screens = 0; screens < 6; ++screens) {
            testnet::stepRealtime(
                h,
                [&] {
                    const std::string t = top();
                    const bool answer =
                        t == "DailyRewardUI" || t == "NotificationTurnOnUI" || t == "CoffeeTimeUI";
                    return services.ads->panelOpen() || isReady("MainUI") ||
                           (answer && apptest::screenOpen(t));
                },
                20);
            // A screen on its way out is not a screen to answer.
            const std::string t = apptest::screenOpen(top()) ? top() : "";
            if (services.ads->panelOpen()) {
                watchTheAdPanel("ad-at-home");
            } else if (t == "DailyRewardUI") {
                takeTheDailyBonus();
            } else if (t == "NotificationTurnOnUI") {
                EXPECT_TRUE(ready(t) && road.tapIn(t, {"CloseBtn"}));
            } else if (t == "CoffeeTimeUI") {
                EXPECT_TRUE(ready(t) && h.tap("CoffeeTimeUI/Panel/closeBtn"));
                ++collectIntros;
            } else if (isReady("MainUI")) {
                return true;
            }
            if (::testing::Test::HasFatalFailure()) return false;
        }
        ADD_FAILURE() << "home never came; on top: " << top();
        return false;
    }
    /// Play at home and the level running.
    bool playFromHome() {
        if (!ready("MainUI") || !h.tap(kPlay)) return false;
        return h.runUntil([] { return ctrl().isGaming && ctrl().canClick; }, 20);
    }
    /// The level clear taking taps, its events' bars done; a shown presenter of the collect
    /// event's step is closed first.
    Quorrel::LevelClearUI* clearTakingTaps() {
        const std::string presenter = "LevelclearUI/panelCanvasGroup/activityBar/goldenReward/view/btnNode";
        auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(Road::ui().GetUIByName("LevelclearUI"));
        if (!clear) return nullptr;
        for (int i = 0; i < 2; ++i) {
            testnet::stepRealtime(
                h,
                [&] {
                    engine::Node* close = h.find(presenter);
                    return (close && close->activeInHierarchy()) ||
                           (clear->getCanClick() && road.shown("LevelclearUI", "ContinueBtn"));
                },
                20);
            engine::Node* close = h.find(presenter);
            if (!close || !close->activeInHierarchy()) break;
            h.step(30);
            road.shot("full-road-collect-step-paid");
            h.tap(presenter + "/closeBtn");
        }
        return clear->getCanClick() ? clear : nullptr;
    }
    /// Plays the running level to its level clear with hints, each press one triple, watching
    /// the ads that come on the way; the count of them is kept.
    bool winTheLevel() {
        player().SetItemNum(Quorrel::ItemType::Hint, 99);  // the road is about what follows a win
        for (int pauses = 0; pauses < 12; ++pauses) {
            apptest::hintUntil(h, [&] {
                return services.ads->panelOpen() || apptest::screenOpen("GuideUI") ||
                       apptest::screenOpen("LevelclearUI");
            });
            if (services.ads->panelOpen()) {
                watchTheAdPanel("interstitial");
                ++interstitials;
            } else if (apptest::screenOpen("GuideUI")) {
                road.followTutorial();  // a tutorial the level brings is answered
            } else {
                break;
            }
        }
        return ready("LevelclearUI");
    }
    /// Wins the running level and goes home from its level clear.
    void winAndGoHome() {
        ASSERT_TRUE(winTheLevel());
        ASSERT_NE(clearTakingTaps(), nullptr) << "on top: " << top();
        ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
        ASSERT_TRUE(home());
    }
    /// What the save tool does to a closed game: the level reached and a stock of hints, then
    /// the game opened again.
    void testerMovesTo(int level) {
        player().Level = level;
        player().SetItemNum(Quorrel::ItemType::Hint, 99);
        player().Save();
        restart();
        if (HasFatalFailure()) return;
        ASSERT_EQ(player().Level, level);
    }
    /// The game closed and opened again, home on top.
    void restart() {
        Quorrel::GameStart::instance->restartApp();
        h.step(2);  // the old scene goes at the frame's end and the new one starts
        ASSERT_TRUE(home());
    }

    int64_t gameNowMs() const { return Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC(); }
    /// The game's and the server's clocks both moved on to `targetMs`, as time passing.
    void passTimeTo(int64_t targetMs) {
        server.advanceClock(static_cast<double>(targetMs - server.nowMs()) / 1000);
        h.jump(static_cast<double>(std::max<int64_t>(0, targetMs - gameNowMs())) / 1000);
        h.step();
    }
    /// Time passes to `minute` of the next hour counted from the server's epoch, where every
    /// event's window begins (collect windows every 20 minutes, league periods every 30, the
    /// races' windows every 60, Vud Udad's at minute 30).
    void passTimeToMinute(double minute) {
        const int64_t hour = 3'600'000, at = static_cast<int64_t>(minute * 60000);
        const int64_t now = std::max(server.nowMs(), gameNowMs());
        const int64_t next = server.epochMs() + at + ((now - server.epochMs() - at) / hour + 1) * hour;
        passTimeTo(next);
    }

    std::string text(const std::string& path) {
        engine::Node* n = h.find(path);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    Quorrel::DailyPage* dailyPage() {
        engine::Node* n = h.find(kDaily);
        return n ? n->get<Quorrel::DailyPage>() : nullptr;
    }
    /// The home tab tapped and its page in place.
    void homePage() {
        ASSERT_TRUE(h.tap("MainUI/toggleGroup/tab1/btn"));
        ASSERT_TRUE(h.runUntil(
            [] {
                auto* home = dynamic_cast<Quorrel::MainUI*>(Road::ui().GetUIByName("MainUI"));
                return home && home->currentIndex == 1;
            },
            5));
        h.step(60);
        ASSERT_TRUE(home());
    }
    bool dailyTabOpen() {
        if (!h.tap("MainUI/toggleGroup/tab2/btn")) return false;
        const bool turned = h.runUntil(
            [] {
                auto* home = dynamic_cast<Quorrel::MainUI*>(Road::ui().GetUIByName("MainUI"));
                return home && home->currentIndex == 2;
            },
            5);
        h.step(60);
        return turned && dailyPage();
    }
    /// Wins the running daily level and comes back to the daily page.
    void winTheDailyLevel() {
        ASSERT_EQ(ctrl().PlayingType, Quorrel::PuzzleType::DC);
        ASSERT_TRUE(winTheLevel());
        auto* clear = clearTakingTaps();
        ASSERT_NE(clear, nullptr);
        EXPECT_TRUE(clear->node()->findDeep("WinObj")->activeInHierarchy()) << "the daily level's clear";
        ASSERT_TRUE(road.tapIn("LevelclearUI", {"ContinueBtn"}));
        ASSERT_TRUE(home());
        auto* main = dynamic_cast<Quorrel::MainUI*>(Road::ui().GetUIByName("MainUI"));
        EXPECT_EQ(main->currentIndex, 2) << "back on the daily page";
        h.step(10);
    }
    bool tapOnDailyPage(const std::string& name) {
        engine::Node* n = h.find(kDaily)->findDeep(name);
        return n && n->activeInHierarchy() && h.tap(n->path());
    }
    /// Taps the daily page's cell of day `mDay` in the month it shows.
    bool selectDay(int mDay) {
        auto* page = dailyPage();
        for (int i = 0; i < 42; ++i)
            if (auto* cell = page->cell(i);
                cell && cell->monthDay == mDay && cell->node()->activeInHierarchy())
                return h.tap(cell->SelfButton->node()->path());
        return false;
    }

    void takeTheDailyBonus() {
        const std::string box = "DailyRewardUI/Panel/ChoosePanel/ChooseBox/Boxes/Slot2/Box";
        ASSERT_TRUE(ready("DailyRewardUI"));
        h.step(30);
        // A box holds coins, tools, or time of unlimited lives or double score, whichever the
        // day's draw gave.
        const auto wealth = [&] {
            return std::tuple(player().Cash + player().getItemNum(Quorrel::ItemType::Hint) +
                                  player().getItemNum(Quorrel::ItemType::Grid) +
                                  player().getItemNum(Quorrel::ItemType::Shuffle),
                              player().UnlimitedLifeTime, data().OtherData.DoubleScoreTime);
        };
        const auto before = wealth();
        ASSERT_TRUE(h.tap(box));
        EXPECT_NE(wealth(), before) << "the box pays at the tap";
        EXPECT_EQ(data().OtherData.LastDailyBonusTime.Date(), Vastrel::DateTimeUtil::Now().Date());
        ASSERT_TRUE(h.runUntil(
            [&] {
                return road.shown("DailyRewardUI", "CollectBtn") ||
                       road.shown("DailyRewardUI", "CollectRVBtn");
            },
            5));
        h.step(30);
        road.shot("full-road-daily-bonus-" + std::to_string(bonuses.size() + 1));
        ASSERT_TRUE(road.tapIn("DailyRewardUI", {"CollectBtn", "CollectRVBtn"}));
        bonuses.push_back(Vastrel::DateTimeUtil::Now());
        ASSERT_TRUE(h.runUntil([] { return !apptest::screenOpen("DailyRewardUI"); }, 5));
    }

    // ---- The steps ----------------------------------------------------------------------

    void firstLevelWithItsTutorial() {
        h.engine().start("Main");
        ASSERT_TRUE(testnet::stepRealtime(
            h, [] { return Quorrel::GameStart::IsStarted && ctrl().isGaming; }, 60));
        EXPECT_EQ(ctrl().PlayingLevelId, 1) << "a fresh record goes straight into level 1";
        ASSERT_TRUE(h.runUntil([&] { return road.shown("GuideUI", "NoButtonPanel") != nullptr; }, 10))
            << "the tutorial's first page; on top: " << top();
        h.step(30);
        road.shot("full-road-01-level1-tutorial");
        road.winTappingTheTutorialMask(80);
        ASSERT_TRUE(ready("LevelclearUI"));
        ASSERT_NE(clearTakingTaps(), nullptr);
        EXPECT_EQ(player().Level, 2);
        ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
        ASSERT_TRUE(home());
    }

    void levelsWonAndLost() {
        const int from = player().Level;
        ASSERT_TRUE(playFromHome());
        EXPECT_EQ(ctrl().PlayingLevelId, from);
        int won = 0;
        ASSERT_TRUE(road.fillTheTrayUntilLost(won)) << "on top: " << top();
        const int lost = ctrl().PlayingLevelId;
        EXPECT_EQ(lost, from + won);
        h.step(30);
        road.shot("full-road-02-out-of-space");
        ASSERT_TRUE(road.tapIn("OutOfSpaceUI", {"GiveUpBtn"}));
        for (int page = 0; page < 4 && ready("LevelFailUI", 5); ++page) {
            ASSERT_TRUE(road.tapIn("LevelFailUI", {"cancelBtn", "cancelBtnN"}));
            h.step(30);
        }
        ASSERT_TRUE(home());
        EXPECT_FALSE(ctrl().isGaming);
        EXPECT_EQ(player().Level, lost) << "a lost level is played again";
    }

    void coinPackBoughtInTheShop() {
        engine::Node* pack = shoptest::shopPageCell(h, "cashpack");
        ASSERT_NE(pack, nullptr);
        const Quorrel::IapShopElement* row = pack->get<Quorrel::ShopItemCtrl>()->Data.Data;
        ASSERT_NE(row, nullptr);
        const int cash = player().Cash;
        ASSERT_TRUE(h.tap(pack->path() + "/BuyThisItem"));
        ASSERT_TRUE(h.runUntil([&] { return h.find("StorePanel/BuyBtn") != nullptr; }, 3));
        h.step(10);
        road.shot("full-road-03-store-panel");
        ASSERT_TRUE(h.tap("StorePanel/BuyBtn"));
        ASSERT_TRUE(h.runUntil([] { return Road::ui().GetUIByName("FlyCashUI") != nullptr; }, 3));
        EXPECT_EQ(player().Cash, cash + row->CashNum);
        EXPECT_EQ(text(kHomeCash), std::to_string(cash + row->CashNum));
        ASSERT_TRUE(h.runUntil([] { return Road::ui().GetUIByName("FlyCashUI") == nullptr; }, 5));
        homePage();
    }

    /// Waits for the ad panel's countdown and closes it.
    void watchTheAdPanel(const std::string& shotName) {
        auto& ads = *services.ads;
        ASSERT_TRUE(h.runUntil([&] { return ads.panelOpen(); }, 5));
        ASSERT_TRUE(h.runUntil(
            [&] {
                engine::Node* close = h.find("AdPanel/CloseBtn");
                return close && close->activeInHierarchy();
            },
            10));
        road.shot("full-road-" + shotName);
        ASSERT_TRUE(h.tap("AdPanel/CloseBtn"));
        ASSERT_TRUE(h.runUntil([&] { return !ads.panelOpen(); }, 3));
    }

    void interstitialAfterAWinThenTheLevelClearsVideo() {
        testerMovesTo(Quorrel::GameConfig::Ad::Interstitial::Level());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(playFromHome());
        ASSERT_TRUE(winTheLevel());
        EXPECT_EQ(interstitials, 1) << "the win's interstitial came before the level clear";
        auto* clear = clearTakingTaps();
        ASSERT_NE(clear, nullptr);
        ASSERT_TRUE(h.runUntil([&] { return services.ads->isRewardedVideoAvailable(); }, 10));
        const int cash = player().Cash;
        ASSERT_TRUE(road.tapIn("LevelclearUI", {"RvBtn"}));
        watchTheAdPanel("05-rewarded-video");
        ASSERT_TRUE(h.runUntil(
            [&] { return player().Cash == cash + Quorrel::GameConfig::Ad::RewardedVideo::LevelClearCash(); },
            5));
        EXPECT_TRUE(h.runUntil([&] { return Quorrel::FlyCashUI::CurDisplayCash == player().Cash; }, 5))
            << "the coins fly into the bar";
        // The video taken, the level clear goes on to the next level; its win leads home.
        const int next = player().Level;
        ASSERT_TRUE(h.runUntil(
            [&] { return ctrl().isGaming && ctrl().canClick && ctrl().PlayingLevelId == next; }, 20));
        winAndGoHome();
    }

    void dailyChallenge() {
        // Four days of last month were played before; the fifth, bought now, opens its box.
        const Vastrel::DateTime today = Vastrel::DateTimeUtil::Now();
        const Vastrel::DateTime lastMonth = today.AddDays(-today.Day());  // its last day
        for (int day = 2; day <= 5; ++day)
            data().DCData.SetLevel(Vastrel::DateTimeUtil::SetDay(lastMonth, day).ToString("yyyyMMdd"), 1);
        data().DCData.Save();

        ASSERT_TRUE(dailyTabOpen());
        auto* page = dailyPage();
        EXPECT_EQ(page->bottomButtonStatus, Quorrel::BottomButtonStatus::Play);
        road.shot("full-road-06-daily-page");
        ASSERT_TRUE(h.tap(kDaily + "/dailyPanel/unlockNode/PlayBtn"));
        ASSERT_TRUE(h.runUntil([] { return ctrl().isGaming && ctrl().canClick; }, 20));
        winTheDailyLevel();
        if (HasFatalFailure()) return;
        const std::string todayKey = today.ToString("yyyyMMdd");
        EXPECT_GT(data().DCData.GetLevel(todayKey), 0) << "today's puzzle done";
        EXPECT_EQ(dailyPage()->bottomButtonStatus, Quorrel::BottomButtonStatus::Solved);

        // Day 1 of last month, paid in coins.
        ASSERT_TRUE(tapOnDailyPage("PrevMonthBtn"));
        h.step(10);
        ASSERT_TRUE(selectDay(1));
        h.step(10);
        EXPECT_EQ(dailyPage()->bottomButtonStatus, Quorrel::BottomButtonStatus::PlayExpire);
        road.shot("full-road-07-daily-past-day");
        const int cash = player().Cash;
        ASSERT_TRUE(tapOnDailyPage("PlayExpireBtn"));
        ASSERT_TRUE(h.runUntil([] { return ctrl().isGaming && ctrl().canClick; }, 20));
        EXPECT_EQ(player().Cash, cash - Quorrel::GameConfig::DC::ExpireCash);
        winTheDailyLevel();
        if (HasFatalFailure()) return;
        const std::string pastKey = Vastrel::DateTimeUtil::SetDay(lastMonth, 1).ToString("yyyyMMdd");
        EXPECT_TRUE(data().DCData.isBuy(pastKey));
        EXPECT_GT(data().DCData.GetLevel(pastKey), 0);

        // The month's first box.
        page = dailyPage();
        if (page->date.Month() != lastMonth.Month()) {
            ASSERT_TRUE(tapOnDailyPage("PrevMonthBtn"));
        }
        h.step(10);
        auto* box = h.find(kDaily)->findDeep("DCRewardWidget0")->get<Quorrel::TimeMode_DCRewardWidget>();
        ASSERT_NE(box, nullptr);
        const int before = player().Cash;
        ASSERT_TRUE(h.tap(box->ClaimBtn->node()->path()));
        h.step(30);
        road.shot("full-road-08-daily-box");
        EXPECT_EQ(player().Cash, before + Quorrel::GameConfig::DC::Star2Cash[0].second);
        EXPECT_TRUE(data().DCData.IsClaimBox(lastMonth.ToString("yyyyMM"), 0));
        ASSERT_TRUE(h.runUntil([] { return Quorrel::FlyCashUI::CurDisplayCash == player().Cash; }, 5));
        homePage();
    }

    void dailyBonusOnANewDay() {
        const size_t taken = bonuses.size();
        passTimeTo(std::max(server.nowMs(), gameNowMs()) + 24 * 3'600'000);
        restart();  // the game opened the next morning
        if (HasFatalFailure()) return;
        ASSERT_EQ(bonuses.size(), taken + 1) << "the home pass brought the new day's bonus";
        EXPECT_EQ(bonuses.back().Date(), Vastrel::DateTimeUtil::Now().Date());
    }

    void cloudSaveAndLoad() {
        ASSERT_TRUE(road.tapIn("MainUI", {"SettingBtn"}));
        ASSERT_TRUE(ready("MenuUI") && road.tapIn("MenuUI", {"SaveLoadBtn"}));
        ASSERT_TRUE(ready("SignInUI") && road.tapIn("SignInUI", {"facebookBtn"}));
        ASSERT_TRUE(h.runUntil([&] { return social->panelShown(); }, 3));
        h.step(5);
        road.shot("full-road-09-sign-in-panel");
        ASSERT_TRUE(h.tap("SignInPanel/AllowBtn"));
        ASSERT_TRUE(ready("SaveLoadUI") && road.tapIn("SaveLoadUI", {"saveBtn"}));
        ASSERT_TRUE(ready("CloudDataSelectUI") && road.tapIn("CloudDataSelectUI", {"saveBtn"}));
        ASSERT_TRUE(ready("NoticeUI"));
        EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), "Saved Successfully.");
        ASSERT_TRUE(h.tap("NoticeUI/Panel/OkBtn"));
        EXPECT_EQ(server.requestsTo("Sync/save").size(), 1u);
        ASSERT_TRUE(ready("MenuUI") && road.tapIn("MenuUI", {"CloseBtn"}));
        ASSERT_TRUE(home());

        const int saved = player().Level;
        ASSERT_TRUE(playFromHome());
        winAndGoHome();
        if (HasFatalFailure()) return;
        ASSERT_EQ(player().Level, saved + 1);

        ASSERT_TRUE(road.tapIn("MainUI", {"SettingBtn"}));
        ASSERT_TRUE(ready("MenuUI") && road.tapIn("MenuUI", {"SaveLoadBtn"}));
        ASSERT_TRUE(ready("SaveLoadUI") && road.tapIn("SaveLoadUI", {"loadBtn"}));
        ASSERT_TRUE(ready("CloudDataSelectUI") && road.tapIn("CloudDataSelectUI", {"loadBtn"}));
        ASSERT_TRUE(ready("SaveLoadConfirmUI") && road.tapIn("SaveLoadConfirmUI", {"okBtn"}));
        h.step(2);  // the load restarts the game in place
        ASSERT_TRUE(home());
        EXPECT_EQ(player().Level, saved) << "home at the saved level";
        EXPECT_TRUE(logics().AccountLogic.checkSignIn()) << "the restart keeps the sign-in";
    }

    void collectEvent() {
        // A new hour: a collect window, a league period and a Zir Oder window all begin.
        passTimeToMinute(1);
        testerMovesTo(41);
        if (HasFatalFailure()) return;
        auto& golden = logics().GoldenLogic;
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return golden.activity.status == GActivityStatus::Go; }));
        const int cash = player().Cash;
        int collected = 0;
        for (int level = 0; level < 6 && data().OtherData.goldenData.rewardStep == 0; ++level) {
            ASSERT_TRUE(playFromHome());
            ASSERT_TRUE(ctrl().matchLevelData);
            collected += ctrl().matchLevelData->collectTotalCount;
            winAndGoHome();
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(collected, 0) << "the levels carried collect tiles";
        ASSERT_EQ(data().OtherData.goldenData.rewardStep, 1) << "collected " << collected;
        EXPECT_GE(player().Cash, cash + 50) << "the step paid its coins";
        EXPECT_EQ(collectIntros, 1) << "the window's intro came once at home";
        engine::Node* bar = h.find(kMainPage + "/activityBar/rootNode");
        EXPECT_TRUE(bar && bar->activeInHierarchy()) << "the home bar shows the window";
        road.shot("full-road-10-home-collect-bar");
    }

    // ---- The league ----------------------------------------------------------------------

    /// The home button of the league tapped, and the screen it opens taking taps.
    void tapTheLeagueIcon(const std::string& opens) {
        homePage();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.tap(kLeagueIcon + "/btn"));
        ASSERT_TRUE(ready(opens)) << "on top: " << top();
    }
    /// The league's page opened from its home button, its table from the server on show.
    Quorrel::RankPage* leaguePageWithItsTable() {
        tapTheLeagueIcon("RankUI");
        if (HasFatalFailure()) return nullptr;
        const auto page = [] {
            auto* window = dynamic_cast<Quorrel::RankUI*>(Road::ui().GetUIByName("RankUI"));
            return window && !window->IsClosing() ? window->rankPage : nullptr;
        };
        EXPECT_TRUE(testnet::stepRealtime(h, [&] {
            Quorrel::RankPage* p = page();
            return p && !p->waitingNode->activeSelf() && !p->RankList.empty() &&
                   p->ScrollView->node()->activeSelf();
        })) << "the table came";
        h.step(30);
        return page();
    }

    void league() {
        auto& rank = logics().RankLogic;
        auto& record = data().RankData;
        // The score of the period before the new day waits for its claim.
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return rank.HasResult() || rank.IsStatusGo(); }));
        if (rank.HasResult()) claimTheLeagueResult();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(rank.IsStatusGo());
        // A period scores once its intro was seen: without a rank the home button shows it.
        tapTheLeagueIcon("RankWindowUI");
        if (HasFatalFailure()) return;
        h.step(20);
        road.shot("full-road-12-league-intro");
        engine::Node* close = h.find("RankWindowUI")->findDeep("closeBtn");
        ASSERT_TRUE(close && h.tap(close->path()));
        ASSERT_TRUE(h.runUntil([] { return !Road::ui().GetUIByName("RankWindowUI"); }, 5));
        EXPECT_FALSE(record.IsFirstStart);
        const size_t before = server.requestsTo("Activity/updateScore").size();
        ASSERT_TRUE(playFromHome());
        winAndGoHome();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(testnet::stepRealtime(
            h, [&] { return server.requestsTo("Activity/updateScore").size() == before + 1; }));
        EXPECT_EQ(nlohmann::json::parse(server.requestsTo("Activity/updateScore").back().plain)["score"], 1);
        EXPECT_EQ(record.Score, 1);
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return record.Rank > 0; })) << "the win's rank came";

        // With a rank the home button opens the group's table.
        Quorrel::RankPage* page = leaguePageWithItsTable();
        ASSERT_NE(page, nullptr);
        const auto self = std::count_if(record.RankList.begin(), record.RankList.end(), [](const auto& row) {
            return row.isSelf && row.PlayerName == "YOU";
        });
        EXPECT_EQ(self, 1) << "the table shows the own row once";
        EXPECT_EQ(page->RankList.size(), record.RankList.size());
        road.shot("full-road-13-league-table");
        ASSERT_TRUE(h.tap("RankUI/Panel/closeBtn"));
        ASSERT_TRUE(home());

        passTimeToMinute(31);  // the period's end
        ASSERT_TRUE(h.runUntil([&] { return rank.CurrentStatus == Quorrel::RankActivityStatus::Result; }, 5));
        claimTheLeagueResult();
    }

    /// The period's final table opened from the home button and its result claimed there.
    void claimTheLeagueResult() {
        auto& rank = logics().RankLogic;
        Quorrel::RankPage* page = leaguePageWithItsTable();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(data().RankData.IsResult) << "the final table";
        const int place = data().RankData.Rank;
        ASSERT_GE(place, 1);
        const Quorrel::RankRewardElement* reward = rank.GetCurrentRankReward(place);
        const int coins = reward ? reward->CashNum : 0;
        ASSERT_TRUE(page->RewardBtn->node()->activeInHierarchy());
        EXPECT_EQ(page->RewardText->text(), reward ? "Claim" : "Next");
        road.shot("full-road-14-league-result");
        const int cash = player().Cash;
        ASSERT_TRUE(h.tap(page->RewardBtn->node()->path()));
        ASSERT_TRUE(testnet::stepRealtime(h, [] { return !apptest::screenOpen("RankUI"); }))
            << "the claim closes";
        ASSERT_TRUE(testnet::stepRealtime(h, [&] {
            return rank.CurrentStatus == Quorrel::RankActivityStatus::Go;
        })) << "the next period runs";
        EXPECT_EQ(player().Cash, cash + coins) << "place " << place;
        ASSERT_TRUE(h.runUntil([] { return !Road::ui().GetUIByName("FlyCashUI"); }, 5));
        ASSERT_TRUE(home());
        EXPECT_EQ(text(kHomeCash), std::to_string(player().Cash));
    }

    // ---- The races -----------------------------------------------------------------------

    /// A race's home button tapped, and the screen it opens taking taps.
    void tapTheRaceIcon(const std::string& widget, const std::string& opens) {
        homePage();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.tap(kRaceIcons + "/" + widget + "/btn"));
        ASSERT_TRUE(ready(opens)) << "on top: " << top();
    }
    /// The race `name`, ready in its window, started from its home button's start dialog, up to
    /// the screen `next`; the first race asks for the player's profile on the way, which is
    /// confirmed as it stands.
    void startTheRace(const Quorrel::GActivity& race, const std::string& name, const std::string& next) {
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return race.status == GActivityStatus::Ready; }));
        tapTheRaceIcon(name + "IconWidget", name + "StartUI");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.tap(name + "StartUI/Panel/startBtn"));
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return isReady("EditProfileUI") || isReady(next); }));
        if (isReady("EditProfileUI")) {
            ASSERT_TRUE(road.tapIn("EditProfileUI", {"ConfirmBtn"}));
        }
        ASSERT_TRUE(ready(next)) << "on top: " << top();
    }

    void zirOderRace() {
        auto& zir = logics().VadEridLogic;
        auto& saved = data().OtherData.vadEridData;
        startTheRace(zir.activity, "VadErid", "VadEridUI");
        if (HasFatalFailure()) return;
        EXPECT_EQ(zir.activity.status, GActivityStatus::Go) << "joined";
        auto* room = dynamic_cast<Quorrel::VadEridUI*>(Road::ui().GetUIByName("VadEridUI"));
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return room->displayNode->activeSelf(); }));
        h.step(60);
        road.shot("full-road-15-zir-oder-room");
        ASSERT_TRUE(h.tap("VadEridUI/Panel/closeBtn"));
        ASSERT_TRUE(home());

        ASSERT_TRUE(playFromHome());
        winAndGoHome();
        if (HasFatalFailure()) return;
        EXPECT_EQ(saved.score, 1) << "the win scored";

        passTimeToMinute(41);  // the window's end
        ASSERT_TRUE(h.runUntil([&] { return zir.activity.status == GActivityStatus::Result; }, 5));
        ASSERT_TRUE(home());
        tapTheRaceIcon("VadEridIconWidget", "VadEridUI");
        if (HasFatalFailure()) return;
        room = dynamic_cast<Quorrel::VadEridUI*>(Road::ui().GetUIByName("VadEridUI"));
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return room->displayNode->activeSelf(); }));
        h.step(60);
        road.shot("full-road-16-zir-oder-result");
        // A prize place claims its box on the own row; any other place leaves by closing.
        const auto own = std::find_if(room->itemsList.begin(), room->itemsList.end(),
                                      [](auto* row) { return row && row->row() && row->row()->isSelf; });
        ASSERT_NE(own, room->itemsList.end()) << "the own row is in the room";
        engine::Button* claim = (*own)->claimBtn;
        if (!(*own)->row()->rewardList.empty() && claim && claim->node()->activeInHierarchy()) {
            ASSERT_TRUE(h.tap(claim->node()->path()));
            ASSERT_TRUE(ready("BoxRewardUI"));
            auto* box = dynamic_cast<Quorrel::BoxRewardUI*>(Road::ui().GetUIByName("BoxRewardUI"));
            ASSERT_TRUE(h.runUntil([&] { return box->isAnimFinished; }, 10));
            ASSERT_TRUE(h.tap(box->closeBtn->node()->path()));
        } else {
            ASSERT_TRUE(h.tap("VadEridUI/Panel/closeBtn"));
        }
        ASSERT_TRUE(h.runUntil([] { return !apptest::screenOpen("VadEridUI"); }, 10));
        EXPECT_TRUE(saved.gotReward) << "the race is settled";
        ASSERT_TRUE(home());
    }

    void vudUdadRace() {
        // Zir Oder's window has ended: the race slot is Vud Udad's, from its level on.
        testerMovesTo(121);
        if (HasFatalFailure()) return;
        auto& vud = logics().RedUzavLogic;
        auto& saved = data().OtherData.redUzavData;
        startTheRace(vud.activity, "RedUzav", "RedUzavJoinUI");
        if (HasFatalFailure()) return;
        h.step(20);
        road.shot("full-road-17-vud-udad-join");
        ASSERT_TRUE(h.tap("RedUzavJoinUI/Panel/startBtn"));
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return vud.activity.status == GActivityStatus::Go; }))
            << "joined";
        ASSERT_TRUE(home());

        ASSERT_TRUE(playFromHome());
        winAndGoHome();
        if (HasFatalFailure()) return;
        EXPECT_GT(saved.score, 0) << "the level's suns scored";

        // The race's quarter of an hour ends.
        passTimeTo(std::max(server.nowMs(), gameNowMs()) + 16 * 60'000);
        ASSERT_TRUE(h.runUntil([&] { return vud.activity.status == GActivityStatus::Result; }, 5));
        ASSERT_TRUE(home());
        tapTheRaceIcon("RedUzavIconWidget", "RedUzavUI");
        if (HasFatalFailure()) return;
        // The place is read once the room's final table has come in.
        auto* room = dynamic_cast<Quorrel::RedUzavUI*>(Road::ui().GetUIByName("RedUzavUI"));
        ASSERT_TRUE(room);
        ASSERT_TRUE(testnet::stepRealtime(h, [&] { return room->displayNode->activeSelf(); }));
        h.step(60);
        road.shot("full-road-18-vud-udad-result");
        const int cash = player().Cash;
        const bool first = saved.rank == 1;
        ASSERT_TRUE(road.tapIn("RedUzavUI", {first ? "okBtn" : "continueBtn"})) << "place " << saved.rank;
        ASSERT_TRUE(h.runUntil([] { return !apptest::screenOpen("RedUzavUI"); }, 10));
        EXPECT_TRUE(saved.gotReward) << "the race is settled";
        if (first) {
            EXPECT_GT(player().Cash, cash) << "first place pays";
        }
        ASSERT_TRUE(home());
        EXPECT_EQ(text(kHomeCash), std::to_string(player().Cash));
    }

    void crossPromotionOnTheHomeScreen() {
        ASSERT_TRUE(home());
        const std::string block = kMainPage + "/BlockAdWidget";
        ASSERT_TRUE(testnet::stepRealtime(h, [&] {
            engine::Node* n = h.find(block);
            return n && n->activeInHierarchy();
        })) << "the block shows one of the promotion server's games";
        h.step(30);
        road.shot("full-road-11-home-cross-promotion");
    }

    void analyticsRecordHoldsTheRoad() {
        std::set<std::string> events;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const auto l = nlohmann::json::parse(line);
            if (l["service"] == "product" && l["call"] == "track")
                events.insert(l["args"]["event"].get<std::string>());
        }
        std::string all;
        for (const auto& e : events) all += e + " ";
        // The install, the levels won and lost, the coin pack, the interstitial, the daily
        // bonus, the past day's coins, the cloud save and load, the promotion block.
        for (const char* e : {"app_install", "level_begin", "level_succ", "level_fail_out_of_cell",
                              "payment_succ", "ad_interstitial", "daily_reward_open", "cash_consume",
                              "sync_save", "sync_load", "ad_cp_main_impression"})
            EXPECT_TRUE(events.count(e)) << e << " is missing from: " << all;
    }

    GameServerFixture server{{.epochAgoMinutes = 1}};
    fs::path creatives = creativesFolder();
    PromotionCatalogue catalogue{creatives};
    Quorrel::GameServer::HttpsListener& promo =
        server.addListener(catalogue, [this](const std::string& path) { return catalogue.file(path); });
    Harness h{options()};
    apptest::StartServices services;
    std::shared_ptr<sdk::SignInSimulation> social = sdk::SignInSimulation::install();
    apptest::Road road{h};
    fs::path record = [this] {
        auto file = h.platform().dataFolder() / "analytics.jsonl";
        engine::Settings::set(sdk::AnalyticsRecord::RecordFileSetting, file.string());
        return file;
    }();
    std::vector<Vastrel::DateTime> bonuses;
    int collectIntros = 0;
    int interstitials = 0;
    using Road = apptest::Road;
};

TEST_F(FullRoad, EveryFeatureInOneSittingFromAFreshStart) {
    firstLevelWithItsTutorial();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    levelsWonAndLost();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    coinPackBoughtInTheShop();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    interstitialAfterAWinThenTheLevelClearsVideo();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    dailyChallenge();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    dailyBonusOnANewDay();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    cloudSaveAndLoad();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    collectEvent();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    league();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    zirOderRace();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    vudUdadRace();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    crossPromotionOnTheHomeScreen();
    ASSERT_FALSE(HasFatalFailure()) << "on top: " << top();
    analyticsRecordHoldsTheRoad();
}

}  // namespace
