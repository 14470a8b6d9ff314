/*
 * Prepares both races for the tests built on it: a known name table, a record of payout events and
 * freshly initialised race logics. The static accessors return references to the game's shared
 * objects, so whatever a test writes through them is what the races themselves read. Other helpers
 * turn one short member list into either the server's JSON or the client's score list, and read
 * back the requests that were sent.
 */
#pragma once

#include <string>
#include <vector>

#include "events/NickNameTable.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "tests/events/EventsFixture.h"

namespace racestest {

/// The events fixture with the two races' records, a small nick-name table and a spy on the
/// races' payout events.
class RaceTest : public eventstest::EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // A table held in memory keeps the names independent of the game's data files.
        auto names = std::make_unique<Quorrel::NickNameTable>("NickName");
        names->CreatePlainTable("Id\tNickName\n1\tAda\n2\tBo\n3\tCy\n4\tDee\n5\tEd\n6\tFay\n7\tGus\n");
        Quorrel::GameTable::SetTableForTest(std::move(names));
        // The listeners are added before Init, so payouts made while a race initialises would be
        // recorded too.
        for (const char* type : {"VadEridRankReward", "RedUzavRankReward"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, type, [this](Vastrel::Track::TrackEvent& e) {
                    payouts.push_back(e.ToJson());
                }));
        me = player().Id();
        // Init comes last, when the base fixture, the name table and the listeners are in place.
        logics().VadEridLogic.Init();
        logics().RedUzavLogic.Init();
    }

    static Quorrel::VadEridLogic& zir() { return logics().VadEridLogic; }
    static Quorrel::RedUzavLogic& vud() { return logics().RedUzavLogic; }
    static Quorrel::VadEridData& zirData() { return Quorrel::DataMng::Instance().OtherData.vadEridData; }
    static Quorrel::RedUzavData& vudData() { return Quorrel::DataMng::Instance().OtherData.redUzavData; }
    static Quorrel::GActivityManagerLogic& coordinator() { return logics().GActivityManagerLogic; }

    /// A room member list as the server writes it: {id, score, time} each.
    struct Member {
        std::string id;
        int score;
        int time;
    };
    // Builds the JSON by hand, so ids must not contain quotes or backslashes. {"a",0,2} gives
    // [{"playerId":"a","score":0,"time":2}], and an empty list gives [].
    static std::string members(const std::vector<Member>& list) {
        std::string out = "[";
        for (const auto& m : list) {
            // The text holds just the opening bracket before the first member, so the comma is
            // left out there.
            if (out.size() > 1) out += ",";
            out += R"({"playerId":")" + m.id + R"(","score":)" + std::to_string(m.score) + R"(,"time":)" +
                   std::to_string(m.time) + "}";
        }
        return out + "]";
    }
    // The same members as the client holds them, for tests that fill a ranking without asking the
    // server.
    static std::vector<Quorrel::PlayerScore> scores(const std::vector<Member>& list) {
        std::vector<Quorrel::PlayerScore> out;
        for (const auto& m : list) out.push_back({m.id, m.score, m.time});
        return out;
    }
    /// The plain requests sent to `route`, in order.
    std::vector<Vastrel::Data::Json> sentTo(const std::string& route) const {
        std::vector<Vastrel::Data::Json> out;
        for (const auto& r : server->http->requests())
            if (r.url == std::string(ServerStandIn::base) + "/" + route)
                out.push_back(Vastrel::Data::Json::parse(ServerStandIn::plainOf(r)));
        return out;
    }
    // A task that hangs is reported here, but result() is still called, and a failed task throws
    // from it into the test.
    template <class T>
    T await(engine::Task<T> task) {
        EXPECT_TRUE(finish(*h, task));
        return task.result();
    }

    std::string me;
    // Holds payout events in the order they were raised; a test that expects none can check that
    // it is empty.
    std::vector<Vastrel::Data::Json> payouts;
};

}  // namespace racestest
