#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/NickNameTable.h"
#include "events/RankData.h"
#include "events/RankRewardTable.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "tests/events/EventsFixture.h"

namespace eventstest {

/// The events fixture with the league's tables (five reward rows, ranks 21 and below paying
/// nothing; a handful of names), the player past the league's level and a count of its bus
/// messages.
class RankTest : public EventsTest {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Ranks 1, 2 and 3 have a row each, while 4 to 10 and 11 to 20 share one. A player placed
        // second therefore gets 200 cash and one each of hint, shuffle and grid.
        setRewards(
            "1\t1\t1\t300\t2\t2\t2\t60\n2\t2\t2\t200\t1\t1\t1\t0\n3\t3\t3\t150\t1\t1\t0\t0\n"
            "4\t4\t10\t100\t0\t0\t0\t0\n5\t11\t20\t50\t0\t0\t0\t0\n");
        setNames({"Mossy", "Pebble", "Juniper", "Kestrel", "Marlo", "Tansy", "Bramble", "Orla"});
        player().Level = 31;
        player().Save();
        for (auto name : {Quorrel::TavoEventName::StatusChange, Quorrel::TavoEventName::StatusTimerUpdate,
                          Quorrel::TavoEventName::StatusTimerFinished})
            Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
                name,
                Vastrel::EventManager::TavoEventHandle::keyed(
                    this, std::string(name), [this, name](Vastrel::BaseEventParams*) { ++messages[name]; }));
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "RankReward",
            Vastrel::Track::TrackListener::keyed(
                this, "rank", [this](Vastrel::Track::TrackEvent& e) { payouts.push_back(e.ToJson()); }));
    }

    static void setRewards(const std::string& rows) {
        auto table = std::make_unique<Quorrel::RankRewardTable>("RankReward");
        table->CreatePlainTable(
            "Id\tMinRank\tMaxRank\tCashNum\tHintNum\tShuffleNum\tGridNum\tUnlimitedLife\n" + rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    static void setNames(const std::vector<std::string>& names) {
        std::string text = "Id\tNickName\n";
        // Ids count from 1 in the order given, so the first name becomes row 1.
        for (size_t i = 0; i < names.size(); ++i) text += std::to_string(i + 1) + "\t" + names[i] + "\n";
        auto table = std::make_unique<Quorrel::NickNameTable>("NickName");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }

    static Quorrel::RankLogic& league() { return logics().RankLogic; }
    static Quorrel::RankData& record() { return Quorrel::DataMng::Instance().RankData; }
    static std::string self() { return player().Id(); }

    /// The saved windows: period `times` from `from` to `to` seconds from now, the next one
    /// numbered `times` + 1 from `nextFrom` to `nextTo`.
    static void saveWindows(int times, double from, double to, double nextFrom, double nextTo) {
        // Only the windows are written. Score, Rank, RankTimes and IsFirstStart keep their values,
        // so a test that needs others sets them itself before it calls refreshData.
        auto& d = record();
        d.Times = times;
        d.BeginTime = at(from);
        d.EndTime = at(to);
        d.NextTimes = times + 1;
        d.NextBeginTime = at(nextFrom);
        d.NextEndTime = at(nextTo);
        d.Save();
    }
    /// Period `times` running for ten more minutes, its intro seen.
    static void running(int times) {
        saveWindows(times, -60, 600, 600, 2400);
        // A win scores nothing while this flag is set, so tests that post scores need it cleared.
        record().IsFirstStart = false;
        league().refreshData();
    }
    static Quorrel::GroupPlayerRankInfo member(std::string id, int score, int64_t stamp = 0) {
        Quorrel::GroupPlayerRankInfo m;
        m.playerId = std::move(id);
        m.score = score;
        m.updateTimestamp = stamp;
        return m;
    }
    static const Quorrel::RankItemData* row(const std::string& id) {
        // The returned pointer leads into the live RankList, so read it before a claim or another
        // GetRankList changes the list.
        for (const auto& r : record().RankList)
            if (r.RankInfo.playerId == id) return &r;
        return nullptr;
    }
    /// The plain request bodies posted to a route, oldest first.
    std::vector<Vastrel::Data::Json> posted(const std::string& route) const {
        std::vector<Vastrel::Data::Json> bodies;
        // The filter looks at the address alone, not at the reply, so failed posts are listed as
        // well.
        for (const auto& r : server->http->requests())
            if (r.url == std::string(ServerStandIn::base) + "/" + route)
                bodies.push_back(Vastrel::Data::Json::parse(ServerStandIn::plainOf(r)));
        return bodies;
    }

    // Reading a name that was never sent gives 0. The keys are views that own no text, so they
    // have to point at the lasting event name constants, not at temporary strings.
    std::map<std::string_view, int> messages;
    std::vector<Vastrel::Data::Json> payouts;
};

inline constexpr const char* kWindows = "Activity/getBothActivitiesInfo";
inline constexpr const char* kScore = "Activity/updateScore";
inline constexpr const char* kGroup = "Activity/getGroupRankInfo";

}  // namespace eventstest
