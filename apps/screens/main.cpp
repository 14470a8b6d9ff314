// Writes a picture of every screen the game opens, each with the data a returning player would
// see, at the two common phone sizes and in a landscape window, so the screens can be looked at
// side by side after a change. Headless: the engine's own renderer draws into offscreen images.
//
// The game talks to the local game server inside this process (127.0.0.1, a CA made for the
// run), whose event windows are running, so the event screens have an event to show.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/common/CommandLine.h"
#include "daily/DCCalendarUIOpenEventParams.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "events/BoxRewardUI.h"
#include "events/RankPage.h"
#include "events/RankUI.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "monetization/CashBarType.h"
#include "monetization/RewardedVideoDoneUI.h"
#include "monetization/RewardedVideoUI.h"
#include "online/CloudDataSelectUI.h"
#include "online/SaveLoadConfirmUI.h"
#include "races/RaceRoomUI.h"
#include "races/RedUzavData.h"
#include "races/VadEridRankWidget.h"
#include "tools/gameserver/GameServerFixture.h"
#include "tools/gameserver/PromotionCatalogue.h"
#include "ui/BaseUI.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

using engine::testing::Harness;

const char* const kUsage =
    "usage: screens [--out DIR] [--only NAME[,NAME...]]\n"
    "  --out DIR    where the pictures go, one folder per size (default build/screens)\n"
    "  --only NAME  only these screens (their template names, e.g. MainUI,ShopUI)\n";

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}, {1200, 800}};

std::string sizeName(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

std::string top() {
    return ui().GetTopUIName().value_or("");
}

/// One screen of the tour: how it is opened, and whether it is shown over a running level.
struct Screen {
    std::string name;
    bool inLevel = false;
    /// Empty: opened by its name alone.
    std::function<void()> open;
    /// Frames from the opening to the picture.
    int frames = 45;
    /// Empty: ready once open. Else stepped on the wall clock until true, for screens that wait
    /// on the local server (tables, rooms).
    std::function<bool()> ready;
};

class Tour {
  public:
    Tour(Harness& h, std::filesystem::path out, std::set<std::string> only)
        : h(h), out(std::move(out)), only(std::move(only)) {}

    /// Steps with the wall clock, so the local server's replies come in between frames.
    bool stepRealtime(const std::function<bool()>& pred, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool wanted(const std::string& name) const { return only.empty() || only.count(name); }

    /// The screen in every size; false when a picture could not be written.
    bool shoot(const std::string& file) {
        auto& device = h.platform().info;
        const int w = device.screenWidth, hgt = device.screenHeight;
        bool ok = true;
        for (Size s : kSizes) {
            device.screenWidth = s.width;
            device.screenHeight = s.height;
            const auto folder = out / sizeName(s);
            std::filesystem::create_directories(folder);
            if (!h.screenshot(folder / (file + ".png"))) {
                std::fprintf(stderr, "screens: could not write %s\n", (folder / (file + ".png")).c_str());
                ok = false;
            }
        }
        device.screenWidth = w;
        device.screenHeight = hgt;
        ++written;
        return ok;
    }

    /// Closes whatever stands above `base` (the home screen or the level).
    void closeDownTo(const std::string& base) {
        for (int i = 0; i < 20 && top() != base && !top().empty(); ++i) {
            Quorrel::UIHelp::Close(top());
            h.step(20);
        }
        h.step(20);
    }

    /// Opens the screen over `base`, lets its opening finish and photographs it.
    bool visit(const Screen& s, const std::string& base) {
        closeDownTo(base);
        if (s.open)
            s.open();
        else
            Quorrel::UIHelp::Open(s.name);
        h.runUntil(
            [&] {
                auto* screen = ui().GetUIByName(s.name);
                return screen && screen->canClick;
            },
            3);
        if (s.ready && !stepRealtime(s.ready, 10))
            std::fprintf(stderr, "screens: %s did not finish loading\n", s.name.c_str());
        h.step(s.frames);
        if (!ui().GetUIByName(s.name)) {
            std::fprintf(stderr, "screens: %s did not open (on top: %s)\n", s.name.c_str(), top().c_str());
            missing.push_back(s.name);
            return true;
        }
        return shoot(s.name);
    }

    Harness& h;
    std::filesystem::path out;
    std::set<std::string> only;
    int written = 0;
    std::vector<std::string> missing;
};

/// A player who has played for a while: past the tutorials, a few lives, coins and tools.
void makeReturningPlayer() {
    auto& data = Quorrel::DataMng::Instance();
    auto& p = data.PlayerData;
    p.FirstAccessTime = Vastrel::DateTime(2026, 1, 1);
    p.Level = 41;
    p.Life = 4;
    p.LostLifeTime = Vastrel::DateTimeUtil::Now();
    p.UnlimitedLifeTime = Vastrel::DateTimeUtil::Now();  // the first start's gift is over
    p.Cash = 1250;
    p.SetItemNum(Quorrel::ItemType::Hint, 3);
    p.SetItemNum(Quorrel::ItemType::Grid, 2);
    p.SetItemNum(Quorrel::ItemType::Shuffle, 1);
    p.Save();
    data.OtherData.GuideSteps = {5, 3, 3, 3, 3};
    data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
    data.OtherData.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();
    data.OtherData.goldenData.score = 6;
    data.OtherData.goldenData.times = 2;
    data.OtherData.goldenData.popStart = false;
    // A limited-time offer with six hours to go.
    data.OtherData.OfferIAPName = "saleItem2";
    data.OtherData.OfferEndTimestamp = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() + 6 * 3600 * 1000;
    data.OtherData.Save();
}

Quorrel::LogicMng& logics() {
    return Quorrel::LogicMng::Instance();
}

/// The league window with its group table on screen.
bool leagueTableShown() {
    auto* w = dynamic_cast<Quorrel::RankUI*>(ui().GetUIByName("RankUI"));
    const Quorrel::RankPage* page = w ? w->rankPage : nullptr;
    return page && page->ScrollView && page->ScrollView->node()->activeInHierarchy() &&
           !(page->waitingNode && page->waitingNode->activeInHierarchy());
}

/// Posts the player's league score as a won level would, so the player stands in a group of
/// the local server's league and the table has rows.
void postLeagueScore(Tour& tour) {
    auto& league = logics().RankLogic;
    auto& d = league.GetCurrentRankData();
    if (d.Score == 0) d.Score = 7;
    league.C2SActivityUpdateScore().detach("screens league score");
    if (!tour.stepRealtime([&] { return d.GroupID != -1; }, 10))
        std::fprintf(stderr, "screens: the league score was not taken\n");
}

/// A race room window with its room table on screen.
bool roomShown(const std::string& name) {
    auto* w = dynamic_cast<Quorrel::RaceRoomUI*>(ui().GetUIByName(name));
    return w && w->displayNode && w->displayNode->activeInHierarchy();
}

/// Joins the Zir Oder race the local server runs, as its start dialog would, and posts six won
/// levels, so the room window shows the player's room under way.
void joinZirOder(Tour& tour) {
    auto& zir = logics().VadEridLogic;
    if (zir.activity.status != Quorrel::GActivityStatus::Ready) return;
    zir.C2SJoin().detach("screens Zir Oder join");
    if (!tour.stepRealtime([&] { return zir.activity.status == Quorrel::GActivityStatus::Go; }, 10))
        std::fprintf(stderr, "screens: the Zir Oder race could not be joined\n");
    auto& d = Quorrel::DataMng::Instance().OtherData.vadEridData;
    d.score = 6;
    zir.C2SUpdateScore(d.score).detach("screens Zir Oder score");
    tour.stepRealtime([&] { return !zir.isScoreNetwork; }, 10);
}

/// The game holds one room race at a time, and at this hour the local server runs Zir Oder. For
/// Vud Udad's window the race is set as it stands six minutes in, with the room the server
/// would report, and put back as it was afterwards.
class VudUdadStage {
  public:
    explicit VudUdadStage(Quorrel::GameServer::GameServerFixture& server) : server(server) {}

    void enter() {
        auto& d = record();
        kept = d;
        keptSlot = logics().GActivityManagerLogic.isInVadErid;
        const auto at = [](double minutes) {
            return Vastrel::DateTimeUtil::GetLocalDateTime(
                Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() + int64_t(minutes * 60000));
        };
        d.startTime = at(-6);
        d.endTime = at(34);
        d.times = d.nextTimes = 2;
        d.initScoreDuration(at(-6), at(9), at(-6));
        d.needPopStart = false;
        const std::string me = Quorrel::DataMng::Instance().PlayerData.Id();
        nlohmann::json room = nlohmann::json::array();
        const std::pair<std::string, int> members[] = {
            {"vud-bot-1", 38}, {me, 31}, {"vud-bot-2", 27}, {"vud-bot-3", 19}, {"vud-bot-4", 8}};
        int order = 0;
        for (const auto& [id, suns] : members)
            room.push_back({{"playerId", id}, {"score", suns}, {"time", ++order}});
        server.script("RedUzavActivity/getRoomScore", {.plainJson = nlohmann::json{{"result", room}}});
        logics().GActivityManagerLogic.isInVadErid = false;
        restart();
    }
    void leave() {
        server.clearScripts();
        record() = kept;
        logics().GActivityManagerLogic.isInVadErid = keptSlot;
        restart();
    }

  private:
    static Quorrel::RedUzavData& record() { return Quorrel::DataMng::Instance().OtherData.redUzavData; }
    static void restart() {
        auto& vud = logics().RedUzavLogic;
        vud.Init();
        vud.initActivityStatus();
    }
    Quorrel::GameServer::GameServerFixture& server;
    Quorrel::RedUzavData kept;
    bool keptSlot = false;
};

std::vector<Screen> homeScreens(Harness& h, Tour& tour, VudUdadStage& vud) {
    using Quorrel::UIHelp;
    std::vector<Screen> list;
    for (
        const char* name :
        {"LifeUI",        "OfferUI",           "PiggyBankUI",   "RemoveAdUI",          "RateUI",
         "RateCashUI",    "RateRewardUI",      "RewardInfoUI",  "BoxRewardUI",         "DCRecommendUI",
         "DCUnlockUI",    "DailyRewardUI",     "CoffeeTimeUI",  "CoffeeProgressUI",    "SignInUI",
         "SaveLoadUI",    "AllowTrackingUI",   "TrackRewardUI", "NotificationGuideUI", "NotificationTurnOnUI",
         "UpdateAppUI",   "UpdateAppRewardUI", "HelpUI",        "RankWindowUI",        "RankUI",
         "EditProfileUI", "VadEridStartUI",    "VadEridUI",     "RedUzavStartUI",      "RedUzavJoinUI",
         "RedUzavUI"})
        list.push_back({name});
    for (Screen& s : list) {
        if (s.name == "RankUI") {
            s.open = [&tour] {
                postLeagueScore(tour);
                UIHelp::Open("RankUI");
            };
            s.ready = leagueTableShown;
        }
        if (s.name == "BoxRewardUI") {
            // As the Sky Race's first place opens it.
            s.open = [] {
                if (auto* box = dynamic_cast<Quorrel::BoxRewardUI*>(UIHelp::Open("BoxRewardUI")))
                    box->initView(1, Quorrel::GameConfig::VadEridActivity::WinRewardList);
            };
        }
        if (s.name == "VadEridUI") {
            s.open = [&tour] {
                joinZirOder(tour);
                UIHelp::Open("VadEridUI");
            };
            s.ready = [] { return roomShown("VadEridUI"); };
            s.frames = 200;  // the planes fly to their scores
        }
        if (s.name == "RedUzavUI") {
            s.open = [&vud] {
                vud.enter();
                UIHelp::Open("RedUzavUI");
            };
            s.ready = [] { return roomShown("RedUzavUI"); };
        }
    }
    // The screens below show what their opener hands them right after the opening.
    list.push_back({"RewardedVideoUI", false, [] {
                        if (auto* s =
                                dynamic_cast<Quorrel::RewardedVideoUI*>(UIHelp::Open("RewardedVideoUI")))
                            s->SetFrom(Quorrel::RewardedVideoUIFrom::CloseShop);
                    }});
    list.push_back(
        {"RewardedVideoDoneUI", false, [] {
             if (auto* s = dynamic_cast<Quorrel::RewardedVideoDoneUI*>(UIHelp::Open("RewardedVideoDoneUI")))
                 s->SetFrom(Quorrel::RewardedVideoUIFrom::CloseShop);
         }});
    list.push_back({"SaveLoadConfirmUI", false, [] {
                        if (auto* s =
                                dynamic_cast<Quorrel::SaveLoadConfirmUI*>(UIHelp::Open("SaveLoadConfirmUI")))
                            s->initSaveView();
                    }});
    list.push_back({"CloudDataSelectUI", false, [] {
                        if (auto* s =
                                dynamic_cast<Quorrel::CloudDataSelectUI*>(UIHelp::Open("CloudDataSelectUI")))
                            s->initSaveView();
                    }});
    list.push_back({"DCCalendarUI", false, [] {
                        auto params = std::make_shared<Quorrel::DCCalendarUIOpenEventParams>();
                        params->Date = Vastrel::DateTimeUtil::Now();
                        UIHelp::Open(params);
                    }});
    list.push_back({"MenuUI", false, [] {
                        UIHelp::Open(
                            std::make_shared<Quorrel::MenuUIOpenEventParams>(Quorrel::MenuOpenFrom::Home));
                    }});
    list.push_back({"ShopUI", false,
                    [] { UIHelp::OpenShopUIFromWithListType(Quorrel::OpenShopUIFrom::MainButton, -1); }});
    list.push_back(
        {"NoticeUI", false, [] { UIHelp::Prompt("Your progress was saved to the cloud.", "Cloud Save"); }});
    list.push_back(
        {"TipUI", false, [] { UIHelp::ShowTip("You cannot try this challenge before it's available."); }});
    list.push_back({"WaitingUI", false, [] { UIHelp::OpenWaiting(); }});
    // Coins on their way from the Play button to the coin bar.
    list.push_back({"FlyCashUI", false,
                    [&h] {
                        engine::Node* from = h.find(kPlay);
                        UIHelp::FlyCash(40, false, Quorrel::CashBarType::WithPlusButton, from, 5)
                            .detach("screens coin fly");
                    },
                    20});
    return list;
}

std::vector<Screen> levelScreens() {
    using Quorrel::UIHelp;
    std::vector<Screen> list;
    list.push_back({"MenuUI", true, [] {
                        UIHelp::Open(std::make_shared<Quorrel::MenuUIOpenEventParams>(
                            Quorrel::MenuOpenFrom::RegularGame));
                    }});
    for (const char* name :
         {"RotateHelp", "LevelQuitUI", "OutOfSpaceUI", "OutOfTimeUI", "LevelFailUI", "LevelclearUI"})
        list.push_back({name, true});
    // The Sky Race panel of the level clear shows its room once the local server has sent it.
    list.back().ready = [] {
        auto* clear = ui().GetUIByName("LevelclearUI");
        engine::Node* panel = clear ? clear->node()->findDeep("vadEridRankWidget") : nullptr;
        auto* race = panel ? panel->get<Quorrel::VadEridRankWidget>() : nullptr;
        if (!race || panel->localScale().x == 0 || !race->activeNode->activeInHierarchy()) return true;
        return race->displayNode && race->displayNode->activeInHierarchy();
    };
    return list;
}

std::set<std::string> splitNames(const std::string& text) {
    std::set<std::string> names;
    std::stringstream in(text);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.insert(name);
    return names;
}

int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int run(const std::filesystem::path& out, const std::set<std::string>& only) {
    // The collect event's second window began a minute ago; the races and the league run too.
    Quorrel::GameServer::GameServerFixture server({.epochAgoMinutes = 21});
    Quorrel::GameServer::PromotionCatalogue catalogue(QUORREL_CREATIVES_DIR);
    const std::string promo = server.addListener(catalogue).baseUrl();
    engine::testing::HarnessOptions options;
    options.settings = {{"ntp.host", ""},
                        {"ServerUrl.Product", server.baseUrl()},
                        {"ServerUrl.Test", server.baseUrl()},
                        {"CrossPromotion.ServerApiUrl", promo},
                        {"CrossPromotion.ServerApiUrlTest", promo},
                        {"CrossPromotion.ServerResUrl", promo + "/crosspromotion/blockad"},
                        {"net.caFile", server.caFile().string()}};
    Harness h(options);
    h.platform().wallClockMs = realNowMs();
    Tour tour(h, out, only);

    h.engine().start("Main");
    if (tour.wanted("LoadingUI")) {
        h.runUntil([] { return top() == "LoadingUI"; }, 3);
        h.step(20);
        tour.shoot("LoadingUI");
    }
    if (!h.runUntil([] { return Quorrel::GameStart::IsStarted; }, 30)) {
        std::fprintf(stderr, "screens: the game did not start\n");
        return 1;
    }
    // The first start goes into level 1 with its tutorial; the returning player starts again
    // at home.
    if (tour.wanted("GuideUI")) {
        h.runUntil(
            [] {
                auto* guide = ui().GetUIByName("GuideUI");
                engine::Node* panel = guide ? guide->node()->findDeep("NoButtonPanel") : nullptr;
                return panel && panel->activeInHierarchy();
            },
            10);
        h.step(30);
        tour.shoot("GuideUI");
    }
    makeReturningPlayer();
    Quorrel::GameStart::instance->restartApp();
    h.runUntil([] { return !Quorrel::GameStart::IsStarted; }, 5);
    auto& golden = Quorrel::LogicMng::Instance().GoldenLogic;
    tour.stepRealtime(
        [&] {
            return Quorrel::GameStart::IsStarted && golden.activity.status == Quorrel::GActivityStatus::Go;
        },
        20);
    h.step(60);
    tour.closeDownTo("MainUI");
    if (top() != "MainUI") {
        std::fprintf(stderr, "screens: the home screen did not open (on top: %s)\n", top().c_str());
        return 1;
    }
    if (tour.wanted("MainUI")) {
        h.step(60);
        tour.shoot("MainUI");
        for (int tab : {0, 2}) {
            if (h.tap("MainUI/toggleGroup/tab" + std::to_string(tab) + "/btn")) {
                h.step(60);
                tour.shoot("MainUI-tab" + std::to_string(tab));
            }
        }
        h.tap("MainUI/toggleGroup/tab1/btn");
        h.step(60);
    }
    VudUdadStage vud(server);
    for (const Screen& s : homeScreens(h, tour, vud)) {
        if (tour.wanted(s.name) && !tour.visit(s, "MainUI")) return 1;
        if (s.name == "RedUzavUI" && tour.wanted(s.name)) {
            tour.closeDownTo("MainUI");
            vud.leave();
        }
    }

    tour.closeDownTo("MainUI");
    h.tap(kPlay);
    auto& ctrl = Quorrel::GameCtrl::Instance();
    if (!h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20)) {
        std::fprintf(stderr, "screens: the level did not start (on top: %s)\n", top().c_str());
        return 1;
    }
    h.step(60);
    if (tour.wanted("GameUI")) tour.shoot("GameUI");
    for (const Screen& s : levelScreens())
        if (tour.wanted(s.name) && !tour.visit(s, "GameUI")) return 1;

    std::printf("screens: %d screens in %zu sizes written to %s\n", tour.written, std::size(kSizes),
                out.c_str());
    for (const auto& name : tour.missing) std::printf("screens: %s did not open\n", name.c_str());
    return tour.missing.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "build/screens";
    std::set<std::string> only;
    Quorrel::CommandLine line("screens", kUsage, argc, argv);
    if (auto code = line.readAll([&](const std::string& arg) {
            if (arg == "--out")
                out = line.text("a folder for the pictures");
            else if (arg == "--only")
                only = splitNames(line.text("screen names, separated by commas"));
            else
                line.unknown();
        }))
        return *code;
    engine::Log::setStderr(false);
    return run(out, only);
}
