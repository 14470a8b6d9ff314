// Faults of the game server met while a level runs: the request fails with one log line that
// names the fault, nothing saved changes because of it, and the level plays on to its win.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "online/GameNetwork.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tools/gameserver/GameServerFixture.h"

using engine::Log;
using engine::testing::Harness;
using Quorrel::GameServer::GameServerFixture;
using Quorrel::GameServer::RequestScript;

namespace {

/// Every file of the data folder with its bytes.
std::map<std::string, std::string> savedFiles(const std::filesystem::path& folder) {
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
    const Fault faults[] = {
        {"status 500", {.status = 500, .rawBody = "internal"}, "PostJson Error: HTTP status 500"},
        {"not the cipher", {.status = 200, .rawBody = "<html>busy</html>"}, "Base64 text"},
        {"dropped connection", {.drop = true}, "PostJson Error: "},
        {"delay past the time-out", {.delaySeconds = 4}, "PostJson Error: Timeout was reached"},
        {"certificate not trusted", {}, "PostJson Error: SSL peer certificate", true},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        GameServerFixture server;
        server.script("Activity/getBothActivitiesInfo", fault.script);
        Harness h(apptest::offline({{"ServerUrl.Test", server.baseUrl()},
                                    {"net.caFile", (fault.otherCa ? other : server).caFile().string()},
                                    {"net.timeoutCapSeconds", "1"}}));
        Vastrel::AppConfig::debugMode = true;
        apptest::startReturning(h, 10, 5, 100, {5, 3, 3, 3, 3});
        ASSERT_FALSE(HasFatalFailure());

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
        EXPECT_EQ(server.requestsTo("Activity/getBothActivitiesInfo").size(), fault.otherCa ? 0u : 1u);

        EXPECT_TRUE(apptest::winWithHints(h));
        EXPECT_EQ(Quorrel::DataMng::Instance().PlayerData.Level, 11);
    }
}
