// Faults of the game server met while a level runs: the request fails with one log line that
// names the fault, nothing saved changes because of it, and the level plays on to its win.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "events/GActivityStatus.h"
#include "events/GActivityType.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "online/GameNetwork.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tests/support/TestPopUp.h"
#include "tools/gameserver/GameServerFixture.h"

using engine::Log;
using engine::testing::Harness;
using Quorrel::GameServer::GameServerFixture;
using Quorrel::GameServer::RequestScript;

namespace {

/// Every file of the data folder with its bytes.
std::map<std::string, std::string> savedFiles(const std::filesystem::path& folder) {
    // Keys are paths relative to the folder and the map keeps them sorted, so two snapshots
    // compare equal whatever order the directory is walked in. A file added, removed or changed by
    // a single byte makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

// A caller as the live events are: it starts the request from its own coroutine, left to run
// by itself, whose failure is logged with its label.
engine::Task<void> askLeagueWindows(std::shared_ptr<bool> ended) {
    // The flag goes up in a destructor, so it is set when the request throws as well as when it
    // returns, and the waiting test ends either way. The coroutine holds its own share of the
    // flag, which stays valid even if the test has already returned.
    struct Mark {
        std::shared_ptr<bool> ended;
        ~Mark() { *ended = true; }
    } mark{std::move(ended)};
    co_await Quorrel::GameNetwork::Instance().GetBothRankInfo();
}

struct Fault {
    const char* name;
    RequestScript script;
    /// The one log line's text that names the fault.
    const char* logged;
    bool otherCa = false;
};

}  // namespace

TEST(ServerFault, EachFaultIsLoggedOnceChangesNothingSavedAndTheLevelPlaysOn) {
    GameServerFixture other;  // its CA signed nothing of the server under test
    // Each text is searched for as part of a line, so the dropped connection gives only the prefix
    // and leaves the rest of the wording open. The delayed reply takes 4 s while the harness caps
    // time-outs at 1 s, so the request ends first. The last row needs no script, because it fails
    // in the TLS handshake.
    const Fault faults[] = {
        {"status 500", {.status = 500, .rawBody = "internal"}, "PostJson Error: HTTP status 500"},
        {"not the cipher", {.status = 200, .rawBody = "<html>busy</html>"}, "Base64 text"},
        {"dropped connection", {.drop = true}, "PostJson Error: "},
        {"delay past the time-out", {.delaySeconds = 4}, "PostJson Error: Timeout was reached"},
        {"certificate not trusted", {}, "PostJson Error: SSL peer certificate", true},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new server and harness for each row keep the request count checked below to this row
        // alone.
        GameServerFixture server;
        server.script("Activity/getBothActivitiesInfo", fault.script);
        Harness h(apptest::offline({{"ServerUrl.Test", server.baseUrl()},
                                    {"net.caFile", (fault.otherCa ? other : server).caFile().string()},
                                    {"net.timeoutCapSeconds", "1"}}));
        Vastrel::AppConfig::debugMode = true;
        apptest::startReturning(h, 10, 5, 100, {5, 3, 3, 3, 3});
        // A fatal assertion inside a helper returns only from that helper, so the test has to look
        // for it before going on.
        ASSERT_FALSE(HasFatalFailure());

        // The snapshot and the emptied log come after the start, so files written and lines logged
        // on the way into the level are not charged to the request.
        const auto before = savedFiles(h.dataFolder());
        Log::clearMemory();
        auto ended = std::make_shared<bool>(false);
        askLeagueWindows(ended).detach("league windows");
        ASSERT_TRUE(testnet::stepRealtime(
            h, [&] { return *ended; }, 10));
        EXPECT_EQ(Log::count("Task 'league windows' failed"), 1u);
        size_t naming = 0;
        std::string all;
        for (const auto& line : Log::memory()) {
            all += line.message + "\n";
            if (line.message.find(fault.logged) != std::string::npos) ++naming;
        }
        EXPECT_EQ(naming, 1u) << all;
        EXPECT_EQ(savedFiles(h.dataFolder()), before) << "a failed request saves nothing";
        // With the wrong CA the client breaks off in the handshake, before an HTTP request is
        // sent, so the server has recorded none. In the other rows a count of exactly one also
        // shows that the failed request was not repeated.
        EXPECT_EQ(server.requestsTo("Activity/getBothActivitiesInfo").size(), fault.otherCa ? 0u : 1u);

        // The win has to follow the folder comparison, since it raises the player's level, here
        // from 10 to 11.
        EXPECT_TRUE(apptest::winWithHints(h));
        EXPECT_EQ(Quorrel::DataMng::Instance().PlayerData.Level, 11);
    }
}

namespace {

// As the events' background requests are: a failure is one log line. Counts `pending` down
// when the request is done.
template <class T>
engine::Task<void> askQuietly(engine::Task<T> request, std::shared_ptr<int> pending) {
    // Catching here lets the coroutine reach the decrement below after a failure too. If the
    // exception left the coroutine, the count would stay above zero and the test would wait out
    // its time limit.
    try {
        co_await std::move(request);
    } catch (const std::exception& e) {
        Log::warning(std::string("reversed window ") + e.what());
    }
    --*pending;
}

}  // namespace

TEST(ServerFault, WindowsThatEndBeforeTheyBeginAreRefusedOnEveryRouteAndTheGamePlaysOn) {
    using nlohmann::json;
    GameServerFixture server;
    const int64_t now = testnet::realNowMs(), hour = 3'600'000;
    // The end lies two hours before the beginning: one hour behind `now` against one hour ahead of
    // it, in milliseconds.
    const json reversed = {{"times", 7}, {"beginTime", now + hour}, {"endTime", now - hour}};
    const json both = {{"currentActivity", reversed}, {"nextActivity", reversed}};
    json joined = reversed;
    joined["joined"] = true;
    const std::map<std::string, json> replies = {
        {"Activity/getCurActivityInfo", reversed},
        {"Activity/getBothActivitiesInfo", both},
        {"DozodaZudoActivity/getCurActivityInfo", reversed},
        {"DozodaZudoActivity/getBothActivitiesInfo", both},
        {"VadEridActivity/getCurActivityInfo", reversed},
        {"VadEridActivity/getBothActivitiesInfo", both},
        {"VadEridActivity/joinRoom", reversed},
        {"RedUzavActivity/getCurActivityInfo", reversed},
        {"RedUzavActivity/getMoreActivitiesInfo", json::array({reversed, reversed, reversed})},
        {"RedUzavActivity/joinRoom", joined},
    };
    // The replies are in place before the game starts, so the requests it sends by itself during
    // the start meet reversed windows as well.
    for (const auto& [route, result] : replies) server.script(route, {.plainJson = json{{"result", result}}});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    // The game's clock is set to the same moment the windows were built around.
    h.platform().wallClockMs = now;
    Vastrel::AppConfig::debugMode = true;
    for (auto type : {Quorrel::PopUpUIType::RankWindowUI, Quorrel::PopUpUIType::VadEridStartUI,
                      Quorrel::PopUpUIType::VadEridUI, Quorrel::PopUpUIType::DCRecommendUI})
        Quorrel::TestPopUp::Script(type, false);

    // The start asks for the collect, league and race windows of a level-41 player.
    auto& logics = Quorrel::LogicMng::Instance();
    auto& coordinator = logics.GActivityManagerLogic;
    apptest::comeHome(h, 41, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_FALSE(HasFatalFailure());
    // The start's own requests must be over before the snapshot and the log count below, or their
    // late refusals would be mixed with the ten asked for by hand.
    ASSERT_TRUE(testnet::stepRealtime(
        h,
        [&] {
            return !server.requestsTo("DozodaZudoActivity/getBothActivitiesInfo").empty() &&
                   !server.requestsTo("VadEridActivity/getBothActivitiesInfo").empty() &&
                   !coordinator.isActivityNetwork &&
                   !coordinator.checkActivityInfoNetwork(Quorrel::GActivityType::CoffeeTime);
        },
        10));
    EXPECT_EQ(logics.GoldenLogic.activity.status, Quorrel::GActivityStatus::None) << "as if no reply came";
    EXPECT_EQ(logics.VadEridLogic.activity.status, Quorrel::GActivityStatus::None) << "as if no reply came";

    // Every route once more, the joins too, with the records as they are now.
    const auto before = savedFiles(h.dataFolder());
    Log::clearMemory();
    auto pending = std::make_shared<int>(0);
    // The count goes up before the coroutine is detached, so a request that finishes at once
    // cannot take it below zero or make the wait end early.
    const auto ask = [&](auto task) {
        ++*pending;
        askQuietly(std::move(task), pending).detach("reversed window");
    };
    auto& net = Quorrel::GameNetwork::Instance();
    const std::string id = Quorrel::DataMng::Instance().PlayerData.Id();
    // The first five requests go through the logic classes that would take the window over, the
    // last five straight through the network class. Together they make the ten refusals counted
    // below.
    ask(coordinator.C2SActivityInfo(Quorrel::GActivityType::CoffeeTime));
    ask(coordinator.C2SVadEridInfo());
    ask(logics.RankLogic.C2SGetRankInfo());
    ask(logics.VadEridLogic.C2SJoin());
    ask(logics.RedUzavLogic.C2SJoin());
    ask(net.GetCurRankInfo());
    ask(net.GetDozodaZudoInfo());
    ask(net.GetVadEridInfo());
    ask(net.GetRedUzavInfo(id));
    ask(net.GetMoreRedUzavInfo(id));
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return *pending == 0; }, 10));
    EXPECT_EQ(Log::count("the window ends before its beginTime"), 10u) << "one line for each refusal";
    EXPECT_EQ(Log::count("status updates do not settle", engine::LogLevel::Error), 0u);
    // This covers the whole life of the server, so a route asked during the start counts too.
    for (const auto& [route, result] : replies) EXPECT_FALSE(server.requestsTo(route).empty()) << route;
    EXPECT_EQ(savedFiles(h.dataFolder()), before) << "a refused reply saves nothing";
    EXPECT_EQ(logics.GoldenLogic.activity.status, Quorrel::GActivityStatus::None);
    EXPECT_EQ(logics.VadEridLogic.activity.status, Quorrel::GActivityStatus::None);

    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    // Play only begins the opening of the level; the win helper is called once the board accepts
    // clicks.
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    EXPECT_TRUE(apptest::winWithHints(h));
    EXPECT_EQ(Quorrel::DataMng::Instance().PlayerData.Level, 42);
}
