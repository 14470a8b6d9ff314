// The real game program in a window against the real local game server program, driven with
// real clicks along a player's road: the home tabs, a coin pack bought through the store's
// panel, the league's window opened from its home button, the Sky Race joined from its home
// button with a look at its room, and a daily level opened from the daily page. A headless run
// of the same game on the same server first walks the road to learn where each click goes and
// what the window should show after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "daily/DailyPage.h"
#include "daily/TimeMode_DCCalendarDayWidget.h"
#include "engine/scene/Node.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ImageCompare.h"
#include "engine/testing/VirtualDisplay.h"
#include "events/EditProfileUI.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GuideLogic.h"
#include "monetization/ShopPage.h"
#include "races/VadEridItem.h"
#include "races/VadEridUI.h"
#include "tests/app/LevelPlay.h"
#include "tests/app/integration/GameServerProgram.h"
#include "tests/app/integration/XWindow.h"
#include "tests/support/GameTestReset.h"
#include "tests/support/LoopbackNet.h"
#include "ui/BaseUI.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

using engine::CapturedImage;
using engine::testing::changedShare;
using engine::testing::Harness;
using engine::testing::PixelBox;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
const std::string kTabs = "MainUI/toggleGroup/tab";
const std::string kCash = "MainUI/topBar/ShopBtn/CashTxt";
const std::string kShopPage = "MainUI/pagesPanel/pageView/content/shopPage";
const std::string kDaily = "MainUI/pagesPanel/pageView/content/dailyPage";
const std::string kLeagueButton = "MainUI/pagesPanel/pageView/content/mainPage/rankIconWidget/btn";
const std::string kSkyRaceButton =
    "MainUI/pagesPanel/pageView/content/mainPage/raceIcons/VadEridIconWidget/btn";

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
std::string top() {
    return ui().GetTopUIName().value_or("");
}
/// The screen is on top, opened and taking taps.
bool ready(const std::string& name) {
    auto* s = Vastrel::UI::UIManager::Instance() ? ui().GetUIByName(name) : nullptr;
    engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
    return s && top() == name && s->canClick && !s->IsClosing() && !(musk && musk->activeInHierarchy());
}
int homePage() {
    auto* home = dynamic_cast<Quorrel::MainUI*>(ui().GetUIByName("MainUI"));
    return home ? home->currentIndex : -1;
}
bool leagueKnown() {
    return Quorrel::LogicMng::Instance().RankLogic.IsStatusGo();
}

/// One click of the road and what the window shows once it has taken effect.
struct Step {
    std::string name;
    std::optional<engine::Vec2> click;  // none: the start itself
    CapturedImage after;
    /// How far the window's picture may stray from the headless one: screens whose clocks tick
    /// (the league's countdown, the board's timer) stray a little more.
    double tolerance = 0.05;
    /// The main page's promotion block is in sight; it turns its creatives on its own.
    bool promoShown = false;
};

/// Share of the pixels that differ clearly between two pictures, outside `skip`.
double differs(const CapturedImage& a, const CapturedImage& b, PixelBox skip) {
    skip.w = std::max(0, std::min(skip.x + skip.w, a.width) - std::max(skip.x, 0));
    skip.h = std::max(0, std::min(skip.y + skip.h, a.height) - std::max(skip.y, 0));
    skip.x = std::max(skip.x, 0);
    skip.y = std::max(skip.y, 0);
    const double all = changedShare(a, b) * a.width * a.height;
    const double inside = changedShare(a, b, skip) * skip.w * skip.h;
    const double rest = static_cast<double>(a.width) * a.height - static_cast<double>(skip.w) * skip.h;
    return rest > 0 ? (all - inside) / rest : 0.0;
}

class WindowRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!engine::testing::VirtualDisplay::ensure(why))
            GTEST_SKIP() << "the window road needs an X server (Xvfb): " << why;
        if (!windowtest::XWindow::toolsPresent(why))
            GTEST_SKIP() << "the window road cannot drive the window: " << why;
        root = fs::temp_directory_path() / ("quorrel-window-road-" + std::to_string(::getpid()));
        shots = windowtest::besideThisProgram("window-road");
        fs::remove_all(root);
        fs::remove_all(shots);  // no picture of an earlier run left to mislead
        fs::create_directories(root);
        fs::create_directories(shots);
        // The league's first period began a minute ago; the collect event and the first race
        // run too.
        ASSERT_TRUE(server.start(windowtest::besideThisProgram("gameserver"),
                                 {"--cert-dir", (root / "certs").string(), "--epoch-ago", "1"},
                                 root / "gameserver.log", 30, why))
            << why;
        const std::string url = "https://127.0.0.1:" + std::to_string(server.port);
        const std::string promo = "https://127.0.0.1:" + std::to_string(server.promoPort);
        // Both addresses of each server name the local one, whichever build runs. No clock
        // server, so the trusted clock gives up at once; no ad fills, so no ad covers the road.
        nlohmann::json settings = {
            {"ServerUrl", {{"Product", url}, {"Test", url}}},
            {"CrossPromotion",
             {{"ServerApiUrl", promo},
              {"ServerApiUrlTest", promo},
              {"ServerResUrl", promo + "/crosspromotion/blockad"}}},
            {"net", {{"caFile", server.caFile}}},
            {"ntp", {{"host", ""}}},
            {"ads", {{"simulation", {{"fill", false}}}, {"banner", {{"simulation", {{"fill", false}}}}}}}};
        std::ofstream(root / "settings.json") << settings.dump(2);
        // The headless runs take the same settings as text, before the harness's own setup
        // sees them.
        const nlohmann::json flat = settings.flatten();
        for (const auto& [key, value] : flat.items()) {
            std::string dotted = key.substr(1);
            std::replace(dotted.begin(), dotted.end(), '/', '.');
            headlessSettings[dotted] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    void TearDown() override {
        game.stop();
        server.stop();
        Quorrel::GameTestReset::ResetAll();
        std::error_code ec;
        // The programs' output stays beside the pictures, to read after a failure.
        for (const char* name : {"quorrel.log", "gameserver.log"})
            fs::copy_file(root / name, shots / name, fs::copy_options::overwrite_existing, ec);
        fs::remove_all(root, ec);
    }

    /// A headless game on `folder` with the window's size and the road's settings, its clock
    /// on the machine's (the server reads the real one).
    std::unique_ptr<Harness> headless(const fs::path& folder) {
        Quorrel::GameTestReset::ResetAll();
        engine::testing::HarnessOptions o;
        o.folder = folder;
        o.settings = headlessSettings;
        auto h = std::make_unique<Harness>(o);
        h->platform().wallClockMs = testnet::realNowMs();
        h->platform().info.screenWidth = kWidth;
        h->platform().info.screenHeight = kHeight;
        return h;
    }

    /// A player who has come back at level 36 with coins and every tutorial seen, who has
    /// once passed what the home screen shows at a start (at this level the league's intro and
    /// the Sky Race's start dialog) and closed it, as a player does: the next start comes home
    /// with nothing over it.
    void preparePlayer() {
        auto h = headless(root / "player");
        apptest::saveReturning(36, 5, 1000, std::vector<int>(Quorrel::GuideLogic::GuideCount, 99));
        h->start();
        using clock = std::chrono::steady_clock;
        const auto deadline = clock::now() + std::chrono::seconds(60);
        // Home must stay quiet for a few real seconds: the events' replies come in real time
        // and may bring their intros late.
        auto quietSince = clock::now();
        while (clock::now() - quietSince < std::chrono::seconds(3)) {
            ASSERT_TRUE(clock::now() < deadline) << "the home screen never settled; on top: " << top();
            h->step();
            windowtest::sleepFor(0.002);
            const std::string t = top();
            if (ready("MainUI") && leagueKnown()) continue;
            quietSince = clock::now();
            if (t.empty() || t == "MainUI" || t == "LoadingUI" || !ready(t)) continue;
            engine::Node* close = nullptr;
            for (const char* name : {"closeBtn", "CloseBtn"})
                if (engine::Node* n = ui().GetUIByName(t)->node()->findDeep(name);
                    n && n->activeInHierarchy()) {
                    close = n;
                    break;
                }
            ASSERT_NE(close, nullptr) << t << " came at home and has no close button";
            h->step(30);  // its opening ends
            ASSERT_TRUE(h->tap(close->path())) << t;
            closedAtHome.push_back(t);
        }
    }

    /// What the window shows now, kept in the build folder to look at.
    CapturedImage keep(const CapturedImage& image, const std::string& name) {
        engine::SdlRenderer::writePng(image, shots / name);
        return image;
    }

    /// Walks the road headless on a copy of the player, from the start on the home screen:
    /// each click's point and the picture after it.
    std::vector<Step> rehearse() {
        std::vector<Step> road;
        fs::copy(root / "player", root / "rehearsal", fs::copy_options::recursive);
        auto owned = headless(root / "rehearsal");
        Harness& h = *owned;
        const auto settle = [&](int frames) {
            testnet::stepRealtime(
                h, [] { return false; }, 0.5);
            h.step(frames);
        };
        const auto picture = [&](const std::string& name, std::optional<engine::Vec2> click,
                                 double tolerance) {
            auto image = engine::SdlRenderer::renderOffscreen();
            EXPECT_TRUE(image) << "headless, no picture after " << name;
            if (!image) return false;
            engine::Node* block = h.find("MainUI") ? h.find("MainUI")->findDeep("BlockAdWidget") : nullptr;
            const bool promo = block && block->activeInHierarchy() && homePage() == 1 && !ready("GameUI");
            if (promo) promoBox = windowtest::screenBox(*block);
            road.push_back({name, click,
                            keep(*image, "headless-" + std::to_string(road.size()) + "-" + name + ".png"),
                            tolerance, promo});
            return true;
        };
        const auto tap = [&](const std::string& path) -> std::optional<engine::Vec2> {
            engine::Node* n = h.find(path);
            if (!n || !n->activeInHierarchy()) {
                ADD_FAILURE() << "headless, nothing to click at " << path << "; on top: " << top();
                return std::nullopt;
            }
            const engine::Vec2 at = h.screenCenter(n);
            if (!h.tap(path)) {
                ADD_FAILURE() << "headless, " << path << " takes no tap";
                return std::nullopt;
            }
            return at;
        };
        const auto page = [&](int index) {
            return testnet::stepRealtime(h, [&] { return homePage() == index && ready("MainUI"); });
        };

        h.start();
        if (!testnet::stepRealtime(
                h, [] { return ready("MainUI") && leagueKnown(); }, 40)) {
            ADD_FAILURE() << "headless, the start never reached the home screen; on top: " << top();
            return {};
        }
        settle(120);
        if (!ready("MainUI")) {
            ADD_FAILURE() << "headless, " << top() << " came at home again after the player closed it once";
            return {};
        }
        cashBox = windowtest::screenBox(*h.find(kCash));
        if (!picture("home", std::nullopt, 0.05)) return {};

        // The shop's tab and a coin pack on its page, bought on the store's panel.
        auto at = tap(kTabs + "0/btn");
        if (!at || !page(0)) return {};
        auto* shop = h.find(kShopPage)->get<Quorrel::ShopPage>();
        engine::Node* pack = nullptr;
        testnet::stepRealtime(h, [&] {
            pack = nullptr;
            if (!shop->IsCanCtrl) return false;
            for (const auto& [index, node] : shop->list->m_listView->ShownItems())
                if (node->name() == "cashpack" && node->localScale().x == 1.0f) pack = node;
            return pack != nullptr;
        });
        settle(60);
        if (!pack || !picture("shop-tab", at, 0.05)) return {};
        const int cash = Quorrel::DataMng::Instance().PlayerData.Cash;
        at = tap(pack->path() + "/BuyThisItem");
        if (!at || !testnet::stepRealtime(h, [&] { return h.find("StorePanel/BuyBtn") != nullptr; }))
            return {};
        settle(30);
        if (!picture("store-panel", at, 0.05)) return {};
        at = tap("StorePanel/BuyBtn");
        if (!at ||
            !testnet::stepRealtime(h, [] { return !ui().GetUIByName("FlyCashUI") && ready("MainUI"); }))
            return {};
        settle(30);
        EXPECT_GT(Quorrel::DataMng::Instance().PlayerData.Cash, cash) << "headless, the pack paid no coins";
        if (!picture("bought", at, 0.05)) return {};

        // The main page's tab, and the league's window from its button there.
        at = tap(kTabs + "1/btn");
        if (!at || !page(1)) return {};
        settle(60);
        if (!picture("home-tab", at, 0.05)) return {};
        at = tap(kLeagueButton);
        if (!at || !testnet::stepRealtime(h, [] { return ready("RankWindowUI"); })) return {};
        settle(30);
        if (!picture("league", at, 0.06)) return {};
        at = tap(ui().GetUIByName("RankWindowUI")->node()->findDeep("closeBtn")->path());
        if (!at || !testnet::stepRealtime(h, [] { return ready("MainUI"); })) return {};
        settle(30);
        if (!picture("league-closed", at, 0.05)) return {};

        // The Sky Race from its home button: the start dialog, the profile made on the way, the
        // join and the room it opens, the places and prizes shown and nothing to claim while
        // the race runs. The rivals' names and faces are drawn on each side; they differ in far
        // fewer pixels than a room still loading.
        auto& skyRace = Quorrel::LogicMng::Instance().VadEridLogic;
        if (!testnet::stepRealtime(
                h, [&] { return skyRace.activity.status == Quorrel::GActivityStatus::Ready; })) {
            ADD_FAILURE() << "headless, the Sky Race is not offered";
            return {};
        }
        at = tap(kSkyRaceButton);
        if (!at || !testnet::stepRealtime(h, [] { return ready("VadEridStartUI"); })) return {};
        settle(30);
        if (!picture("sky-race-start", at, 0.06)) return {};
        at = tap("VadEridStartUI/Panel/startBtn");
        if (!at || !testnet::stepRealtime(h, [] { return ready("EditProfileUI"); })) return {};
        settle(30);
        if (!picture("profile", at, 0.05)) return {};
        auto* editor = dynamic_cast<Quorrel::EditProfileUI*>(ui().GetUIByName("EditProfileUI"));
        at = tap(editor->ConfirmBtn->node()->path());
        Quorrel::VadEridUI* room = nullptr;
        if (!at || !testnet::stepRealtime(h, [&] {
                room = dynamic_cast<Quorrel::VadEridUI*>(ui().GetUIByName("VadEridUI"));
                return ready("VadEridUI") && room && room->displayNode->activeSelf();
            }))
            return {};
        settle(200);
        EXPECT_EQ(skyRace.activity.status, Quorrel::GActivityStatus::Go);
        EXPECT_FALSE(Quorrel::DataMng::Instance().OtherData.vadEridData.gotReward);
        const Quorrel::VadEridItem* own = room->itemsList.empty() ? nullptr : room->itemsList[0];
        if (!own || !own->row()) {
            ADD_FAILURE() << "headless, the room has no row of the player";
            return {};
        }
        EXPECT_EQ(own->row()->playerId, Quorrel::DataMng::Instance().PlayerData.Id());
        EXPECT_FALSE(own->claimText->activeInHierarchy()) << "headless, a running race offers a claim";
        if (!picture("sky-race-room", at, 0.05)) return {};
        at = tap("VadEridUI/Panel/closeBtn");
        if (!at || !testnet::stepRealtime(h, [] { return ready("MainUI"); })) return {};
        settle(30);
        if (!picture("sky-race-closed", at, 0.05)) return {};

        // The daily page's tab, a past day on its calendar (the month before on the 1st) and
        // its play button.
        at = tap(kTabs + "2/btn");
        if (!at || !page(2)) return {};
        settle(60);
        if (!picture("daily-tab", at, 0.05)) return {};
        auto* daily = h.find(kDaily)->get<Quorrel::DailyPage>();
        const Vastrel::DateTime today = Vastrel::DateTimeUtil::Now();
        int day = today.Day() - 1;
        if (day == 0) {
            at = tap(h.find(kDaily)->findDeep("PrevMonthBtn")->path());
            if (!at) return {};
            settle(20);
            if (!picture("previous-month", at, 0.05)) return {};
            day = today.AddDays(-1).Day();
        }
        engine::Node* cell = nullptr;
        for (int i = 0; i < 42 && !cell; ++i)
            if (auto* c = daily->cell(i); c && c->monthDay == day && c->node()->activeInHierarchy())
                cell = c->SelfButton->node();
        if (!cell) {
            ADD_FAILURE() << "headless, no cell of day " << day << " on the daily page";
            return {};
        }
        at = tap(cell->path());
        settle(20);
        if (!at || !picture("day", at, 0.05)) return {};
        EXPECT_EQ(daily->bottomButtonStatus, Quorrel::BottomButtonStatus::PlayExpire)
            << "a past day is bought";
        at = tap(h.find(kDaily)->findDeep("PlayExpireBtn")->path());
        auto& ctrl = Quorrel::GameCtrl::Instance();
        if (!at ||
            !testnet::stepRealtime(h, [&] { return ctrl.isGaming && ctrl.canClick && ready("GameUI"); }))
            return {};
        settle(120);
        EXPECT_EQ(ctrl.PlayingType, Quorrel::PuzzleType::DC);
        if (!picture("daily-level", at, 0.08)) return {};
        return road;
    }

    bool launch(std::string& why) {
        return game.launchGame(root / "player" / "data", root / "settings.json", kWidth, kHeight,
                               root / "quorrel.log", why);
    }

    /// The end of the programs' output, for failure messages.
    std::string logs() const {
        std::string out;
        for (const char* name : {"quorrel.log", "gameserver.log"}) {
            std::ifstream in(root / name);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            out += std::string("\n--- ") + name + " ends:\n" +
                   text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
        }
        return out;
    }

    fs::path root, shots;
    windowtest::GameServerProgram server;
    windowtest::XWindow game;
    PixelBox cashBox, promoBox;
    std::vector<std::string> closedAtHome;
    std::map<std::string, std::string> headlessSettings;
};

}  // namespace

TEST_F(WindowRoad, RealClicksWalkTheTabsBuyCoinsOpenTheLeagueAndADailyLevel) {
    preparePlayer();
    if (HasFatalFailure()) return;
    const std::vector<Step> road = rehearse();
    Quorrel::GameTestReset::ResetAll();
    for (const auto& screen : closedAtHome) std::cout << "closed at the first home: " << screen << "\n";
    ASSERT_FALSE(road.empty()) << "the headless run could not walk the road" << logs();

    std::string why;
    ASSERT_TRUE(launch(why)) << why << logs();
    std::optional<CapturedImage> before;
    for (size_t i = 0; i < road.size(); ++i) {
        const Step& step = road[i];
        SCOPED_TRACE(step.name);
        if (step.click) {
            const int x = static_cast<int>(step.click->x), y = static_cast<int>(step.click->y);
            ASSERT_TRUE(game.click(x, y));
            // On a loaded machine a click can land in the last frames of a dialog's opening,
            // before it takes taps, and change nothing: a player taps again.
            const bool taken = !before || windowtest::waitFor(
                                              [&] {
                                                  const auto shown = game.capture();
                                                  return shown && changedShare(*before, *shown) > 0.005;
                                              },
                                              5);
            if (!taken) {
                std::cout << step.name << ": the click changed nothing; clicked again\n";
                ASSERT_TRUE(game.click(x, y));
            }
        }
        // The window has come to what the headless run showed, or the road ends here: the
        // next click would land on something else.
        // The coin count is held to the exact picture, so that coins still counting up do not
        // pass for the end.
        std::optional<CapturedImage> now;
        const auto apart = [&] { return differs(*now, step.after, step.promoShown ? promoBox : PixelBox{}); };
        const bool came = windowtest::waitFor(
            [&] {
                now = game.capture();
                return now && apart() < step.tolerance && changedShare(*now, step.after, cashBox) < 0.01;
            },
            step.click ? 20 : 60);
        ASSERT_TRUE(now) << "no picture of the window" << logs();
        keep(*now, std::to_string(i) + "-" + step.name + ".png");
        EXPECT_TRUE(windowtest::nonBlank(*now)) << "the window shows nothing";
        std::cout << step.name << ": " << apart() * 100
                  << "% of the pixels differ from the headless picture, "
                  << changedShare(*now, step.after, cashBox) * 100 << "% of the coin count's\n";
        ASSERT_TRUE(came) << "the window differs from the headless picture in " << apart() * 100
                          << "% of its pixels, in " << changedShare(*now, step.after, cashBox) * 100
                          << "% of the coin count's (" << now->width << "x" << now->height << ")" << logs();
        if (before) {
            EXPECT_GT(changedShare(*before, *now), 0.005) << "the click changed nothing";
        }
        if (step.name == "bought") {
            EXPECT_GT(changedShare(road[i - 2].after, *now, cashBox), 0.05) << "the coin count is the same";
        }
        before = now;
    }
    EXPECT_TRUE(game.running()) << "the game is still running" << logs();
}
