#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "daily/DCLevelTable.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "monetization/AdLogic.h"
#include "tests/support/AdTestSupport.h"
#include "tests/support/GameTestReset.h"
#include "ui/UIManager.h"

namespace leveltest {

/// One triple of type label 1: a level the board clears with three taps.
inline const char* const kTriple = "0^0^0^1&0^2^0^1&0^4^0^1";

/// A scene with the screen manager only, small stand-in screens ("LevelclearUI", "MainUI"), the
/// game's tables with small Level, Tile and DCLevel tables laid over them, fresh records on the
/// device clock, and one journal: interstitial requests as "ad <moment>", level events and
/// screen openings as "bus <type>" with the player's level and piggy bank at that moment.
class LevelFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        engine::testing::HarnessOptions o;
        o.overlays = overlays();
        o.settings = {{"ntp.host", ""}};
        h = std::make_unique<engine::testing::Harness>(o);
        Vastrel::DateTimeUtil::IsDebug = true;
        h->engine().start(scene());
        h->step();
        auto tables = Quorrel::GameTable::ForceInit("Table");
        ASSERT_TRUE(h->runUntil([&] { return tables.done(); }, 5.0));
        tables.result();
        setLevels({{5, kTriple}, {6, kTriple}, {7, kTriple}});
        setDCLevels(3);
        Quorrel::LogicMng::Instance().Init();  // the pop-up queue hears screens close
        for (const char* type :
             {"LevelStart", "LevelSucc", "LevelUp", "LevelQuit", "Screen", "InterstitialAd"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type,
                Vastrel::Track::TrackListener::keyed(this, std::string("spy-") + type,
                                                     [this](Vastrel::Track::TrackEvent& e) { onBus(e); }));
        forget();
    }
    /// The game's own in-game screen; else a stand-in holding only board and tray, which the
    /// test starts itself.
    virtual bool withGameUI() const { return false; }
    /// The resource folders laid over the game's, the first searched first.
    virtual std::vector<std::filesystem::path> overlays() const {
        std::vector<std::filesystem::path> dirs{QUORREL_TESTS_DIR "/level/fixtures"};
        if (!withGameUI()) dirs.push_back(QUORREL_TESTS_DIR "/level/fixtures/standin");
        return dirs;
    }
    virtual std::string scene() const { return "Main"; }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }

    /// Level rows of one stage each, over the six level-1 tile types.
    static void setLevels(const std::vector<std::pair<int, std::string>>& rows) {
        std::string text =
            "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\tStep2AdInterva"
            "l\t"
            "Step2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n";
        for (const auto& [id, step1] : rows)
            text += std::to_string(id) + "\t" + step1 + "\t\t0\t\t\t0\t0\t\t0\t0\t\n";
        auto levels = std::make_unique<Quorrel::LevelTable>("Level");
        levels->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(levels));
        auto infinity = std::make_unique<Quorrel::InfinityLevelTable>("InfinityLevel");
        infinity->CreatePlainTable("Id\tStep1Idx\tStep2Idx\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\n");
        Quorrel::GameTable::SetTableForTest(std::move(infinity));
        auto tiles = std::make_unique<Quorrel::TileTable>("Tile");
        tiles->CreatePlainTable(
            "Id\tUnlockLevel\tColorId\n1\t1\t1\n2\t1\t1\n3\t1\t2\n4\t1\t2\n5\t1\t3\n6\t1\t3\n");
        Quorrel::GameTable::SetTableForTest(std::move(tiles));
    }
    /// `n` daily rows, each one triple.
    static void setDCLevels(int n) {
        std::string text = "Id\tTime\tContent\tSeed\n";
        for (int id = 1; id <= n; ++id) text += std::to_string(id) + "\t90\t" + kTriple + "\t\n";
        auto table = std::make_unique<Quorrel::DCLevelTable>("DCLevel");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }

    static Quorrel::GameCtrl& ctrl() { return Quorrel::GameCtrl::Instance(); }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    static Quorrel::DCData& dc() { return Quorrel::DataMng::Instance().DCData; }
    static bool atStake() { return player().GameLoseLifeTime != Vastrel::DateTime::MaxValue(); }
    /// A saved record at `level` with `lives` lives and no unlimited lives.
    static void setPlayer(int level, int lives) {
        auto& p = player();
        p.Level = level;
        p.Life = lives;
        p.LostLifeTime = Vastrel::DateTimeUtil::Now();
        p.UnlimitedLifeTime = Vastrel::DateTime::MinValue();
        p.Save();
    }
    static Vastrel::UI::UIManager& ui() { return *Vastrel::UI::UIManager::Instance(); }
    static std::string top() { return ui().GetTopUIName().value_or(""); }
    static bool isOpen(const std::string& name) { return ui().GetUIByName(name) != nullptr; }

    /// The journal without the entries that do not start with one of `prefixes`.
    std::vector<std::string> sequence(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& c : journal)
            for (const auto& p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    out.push_back(c);
                    break;
                }
        return out;
    }
    /// What a won level 6 is heard doing from its start to the level-clear screen: started and
    /// won at 6, then up to 7, the interstitial asked for, the piggy bank 50 coins fuller.
    static std::vector<std::string> levelSixWon() {
        return {"bus LevelStart level=6 bank=0", "bus LevelSucc level=6 bank=0", "bus LevelUp level=7 bank=0",
                "ad " + kWinAd, "bus Screen LevelclearUI level=7 bank=50"};
    }
    /// The last event of that type, as JSON.
    Vastrel::Data::Json last(const std::string& type) const {
        const auto it = lastJson.find(type);
        return it == lastJson.end() ? Vastrel::Data::Json() : it->second;
    }

    /// The moment of a won level's interstitial.
    inline static const std::string kWinAd = adtest::name(Quorrel::InterstitialAdFrom::LevelSucc);
    /// Starts the journal and the interstitial count afresh.
    void forget() {
        journal.clear();
        interstitialCount = 0;
    }
    /// Interstitials asked for since the set-up or the last `forget`.
    int interstitials() const { return interstitialCount; }

    std::unique_ptr<engine::testing::Harness> h;
    std::vector<std::string> journal;
    int interstitialCount = 0;

  private:
    void onBus(Vastrel::Track::TrackEvent& e) {
        const auto json = e.ToJson();
        lastJson[e.Type()] = json;
        if (e.Type() == "InterstitialAd") {
            journal.push_back("ad " + adtest::nameOfNumber(json["From"].get<int>()));
            ++interstitialCount;
            return;
        }
        std::string entry = "bus " + e.Type();
        if (e.Type() == "Screen") entry += " " + json["Name"].get<std::string>();
        entry += " level=" + std::to_string(player().Level) + " bank=" + std::to_string(player().BankCash);
        journal.push_back(entry);
    }
    std::map<std::string, Vastrel::Data::Json> lastJson;
};

}  // namespace leveltest
