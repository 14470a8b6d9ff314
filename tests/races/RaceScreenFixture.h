/*
 * Puts the main scene into a chosen state of either race so that screen tests can start from
 * there. SetUp points the game at an in-process server, and the helpers then write saved records
 * directly, set the slot flag and let the race logic derive its status from them. Records
 * therefore have to be complete before initActivityStatus runs. Other helpers build the server's
 * room replies and count the requests that reached it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "events/NickNameTable.h"
#include "foundation/config/AppConfig.h"
#include "races/RedUzavData.h"
#include "races/VadEridData.h"
#include "tests/events/CollectScreenFixture.h"
#include "tests/online/ServerStandIn.h"
#include "ui/UIHelp.h"

namespace racestest {

/// The main scene with both races fresh, the game server replaced by the in-process stand-in
/// and a small nick-name table.
class RaceScreenTest : public collecttest::CollectScreenTest {
  protected:
    // The base scene comes up first; the server address and the name table are in place before
    // either race is initialised.
    void SetUp() override {
        CollectScreenTest::SetUp();
        engine::Settings::set("ServerUrl.Test", ServerStandIn::base);
        Vastrel::AppConfig::debugMode = true;
        server = std::make_unique<ServerStandIn>();
        auto names = std::make_unique<Quorrel::NickNameTable>("NickName");
        names->CreatePlainTable("Id\tNickName\n1\tAda\n2\tBo\n3\tCy\n4\tDee\n5\tEd\n6\tFay\n7\tGus\n");
        // The table is moved into the game's table store, so the local pointer must not be used
        // afterwards.
        Quorrel::GameTable::SetTableForTest(std::move(names));
        me = player().Id();
        zir().Init();
        vud().Init();
    }
    void TearDown() override {
        server.reset();
        Vastrel::AppConfig::debugMode = buildDebug;
        CollectScreenTest::TearDown();
    }

    static Quorrel::LogicMng& logics() { return Quorrel::LogicMng::Instance(); }
    static Quorrel::VadEridLogic& zir() { return logics().VadEridLogic; }
    static Quorrel::RedUzavLogic& vud() { return logics().RedUzavLogic; }
    static Quorrel::VadEridData& zirData() { return Quorrel::DataMng::Instance().OtherData.vadEridData; }
    static Quorrel::RedUzavData& vudData() { return Quorrel::DataMng::Instance().OtherData.redUzavData; }

    /// Level 50, Zir Oder's window running for `end` more seconds; joined unless `ready`.
    void zirIn(bool ready = false, double end = 1800) {
        player().Level = 50;
        auto& d = zirData();
        d.startTime = at(-600);
        d.endTime = at(end);
        d.nStartTime = at(end + 1200);
        d.nEndTime = at(end + 3600);
        d.times = d.nextTimes = 5;
        // The window opened at -600, so a race time of -3600 belongs to an earlier window and
        // leaves this one open to join, while -60 lies inside it and counts as joined.
        d.raceTime = ready ? at(-3600) : at(-60);
        d.gotReward = ready;
        d.needPopStart = ready;
        // The slot is given to Zir Oder before the status is worked out, and the level and record
        // are filled by then too.
        logics().GActivityManagerLogic.isInVadErid = true;
        zir().initActivityStatus();
        if (!ready) zir().updateStatus();
    }
    /// Zir Oder's race ended with its window, unsettled.
    void zirEnded() {
        // Only the end moves, so zirIn() has to come first; its gotReward of false is what leaves
        // the race unsettled.
        zirData().endTime = at(-1);
        zir().updateStatus();
    }
    /// Level 120, Vud Udad's window running 40 more minutes; in Go a race of 14 minutes runs.
    void vudIn(bool ready = false) {
        player().Level = 120;
        auto& d = vudData();
        d.startTime = at(-600);
        d.endTime = at(2400);
        d.nStartTime = d.nRoundStartTime = at(3000);
        d.nEndTime = d.nRoundEndTime = at(5400);
        d.times = d.nextTimes = 3;
        d.needPopStart = ready;
        if (!ready) {
            // The race runs from -60 to 840, which is 900 seconds long with 14 minutes left, well
            // inside the window that ends at 2400.
            d.initScoreDuration(at(-60), at(840), at(0));
            d.needPopStart = false;
        }
        logics().GActivityManagerLogic.isInVadErid = false;
        vud().initActivityStatus();
    }
    static int64_t nowMs() { return Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC(); }
    size_t requests(const std::string& route) const {
        size_t n = 0;
        for (const auto& r : server->http->requests())
            if (r.url == std::string(ServerStandIn::base) + "/" + route) ++n;
        return n;
    }
    /// A room member as the server reports it.
    struct Member {
        std::string id;
        int score;
        int time;
    };
    static std::vector<Quorrel::PlayerScore> scores(const std::vector<Member>& list) {
        std::vector<Quorrel::PlayerScore> out;
        for (const auto& m : list) out.push_back({m.id, m.score, m.time});
        return out;
    }
    // Ids go into the JSON unescaped, so they must not contain quotes or backslashes. An empty
    // list gives [].
    static std::string members(const std::vector<Member>& list) {
        std::string out = "[";
        for (const auto& m : list) {
            if (out.size() > 1) out += ",";
            out += R"({"playerId":")" + m.id + R"(","score":)" + std::to_string(m.score) + R"(,"time":)" +
                   std::to_string(m.time) + "}";
        }
        return out + "]";
    }
    /// The room-table routes of both races answer with these members.
    void room(const std::vector<Member>& list) {
        // The two replies differ in shape: this one wraps the list in an object with a rank, the
        // other is the bare list. The rank is fixed at 1 whatever the members are.
        server->answer("VadEridActivity/getRoomScore",
                       R"({"result":{"rank":1,"playerScores":)" + members(list) + "}}");
        server->answer("RedUzavActivity/getRoomScore", R"({"result":)" + members(list) + "}");
    }

    // Initialised when the fixture is constructed, which is before SetUp switches debug mode on,
    // so TearDown can put the earlier value back.
    const bool buildDebug = Vastrel::AppConfig::debugMode;
    std::unique_ptr<ServerStandIn> server;
    std::string me;
};

}  // namespace racestest
