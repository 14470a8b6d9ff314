#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/content/TileTable.h"
#include "daily/DCLevelTable.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "tests/support/GameTestReset.h"

namespace dailytest {

/// One triple of type label 1.
inline const char* const kTriple = "0^0^0^1&0^2^0^1&0^4^0^1";

/// Fresh records in a fresh data folder, a DCLevel table of `rows` triples, the device clock set
/// to noon of a chosen local day, and a spy keeping the last analytics event of each type.
class DailyRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        setDCLevels(3);
        // Building a daily level draws its tile types from the Tile table.
        auto tiles = std::make_unique<Quorrel::TileTable>("Tile");
        tiles->CreatePlainTable("Id\tUnlockLevel\tColorId\n1\t1\t1\n2\t1\t1\n3\t1\t2\n");
        Quorrel::GameTable::SetTableForTest(std::move(tiles));
        for (const char* type : {"DCReward", "DCPlayExpire"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, std::string("spy-") + type,
                                                           [this](Vastrel::Track::TrackEvent& e) {
                                                               ++count[e.Type()];
                                                               last[e.Type()] = e.ToJson();
                                                           }));
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }

    static void setDCLevels(int n) {
        std::string text = "Id\tTime\tContent\tSeed\n";
        for (int id = 1; id <= n; ++id) text += std::to_string(id) + "\t-1\t" + kTriple + "\t\n";
        auto table = std::make_unique<Quorrel::DCLevelTable>("DCLevel");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    /// Noon of that local day becomes now.
    void setToday(int y, int m, int d) {
        const Vastrel::DateTime noon(y, m, d, 12, 0, 0, 0, Vastrel::DateTimeKind::Local);
        h->platform().wallClockMs = Vastrel::DateTimeUtil::GetTimeStamp(noon);
    }
    static Vastrel::DateTime day(int y, int m, int d) {
        return {y, m, d, 12, 0, 0, 0, Vastrel::DateTimeKind::Local};
    }
    static std::string key(int y, int m, int d) { return day(y, m, d).ToString("yyyyMMdd"); }
    /// Days 1..n of the month finished.
    static void finishDays(int y, int m, int n) {
        for (int d = 1; d <= n; ++d) dc().SetLevel(key(y, m, d), 1);
    }
    static Quorrel::DCLogic& logic() { return Quorrel::LogicMng::Instance().DCLogic; }
    static Quorrel::DCData& dc() { return Quorrel::DataMng::Instance().DCData; }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }

    std::unique_ptr<engine::testing::Harness> h;
    std::map<std::string, int> count;
    std::map<std::string, Vastrel::Data::Json> last;
};

}  // namespace dailytest
