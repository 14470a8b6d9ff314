#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/ui/Text.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "tests/support/GameTestReset.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/BaseUI.h"
#include "ui/PopupOrderTable.h"

namespace hometest {

/// The main scene with fresh records on the device clock, the game's pop-up order (the home pass
/// reads it), every service fresh with the pop-up queue listening, and a spy keeping the last
/// analytics event of each type.
class HomeTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::DateTimeUtil::IsDebug = true;
        ScreenTest::SetUp();
        setPopupOrder();
        // A player of this version, as the first start marks one: no update reward is owed.
        Quorrel::DataMng::Instance().OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
        Quorrel::LogicMng::Instance().CheckPopupLogic.Init();  // the queue hears its pop-ups close
        for (const char* type : {"RefillEnergy", "OpenSimpleShopUI", "OpenShopUI"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, std::string("spy-") + type,
                                                           [this](Vastrel::Track::TrackEvent& e) {
                                                               ++events[e.Type()];
                                                               lastJson[e.Type()] = e.ToJson();
                                                           }));
    }
    void TearDown() override {
        ScreenTest::TearDown();
        Quorrel::GameTestReset::ResetAll();
    }
    /// The game's own pop-up order, read at once: the home pass asks it, and loading every table
    /// would take frames the clock-sensitive tests cannot spare.
    static void setPopupOrder() {
        std::ifstream file(QUORREL_TESTS_DIR "/../data/tables/PopupOrder.tsv");
        std::stringstream rows;
        rows << file.rdbuf();
        ASSERT_FALSE(rows.str().empty());
        auto table = std::make_unique<Quorrel::PopupOrderTable>("PopupOrder");
        table->CreatePlainTable(rows.str());
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    /// Lives and coins as a saved record would hold them, the refill clock starting now.
    static void setWallet(int lives, int cash) {
        auto& p = player();
        p.Life = lives;
        p.Cash = cash;
        p.LostLifeTime = Vastrel::DateTimeUtil::Now();
        p.Save();
    }
    /// The game's tables, which a real level start reads (Play starts one).
    void loadTables() {
        auto tables = Quorrel::GameTable::ForceInit("Table");
        ASSERT_TRUE(h->runUntil([&] { return tables.done(); }, 5.0));
        tables.result();
    }
    std::string text(const std::string& path) const {
        engine::Node* n = h->find(path);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    std::string top() { return ui().GetTopUIName().value_or(""); }
    bool isOpen(const std::string& name) { return ui().GetUIByName(name) != nullptr; }
    /// Steps until the screen's open animation is over (its blocker gone) and its buttons answer.
    bool ready(const std::string& name) {
        return h->runUntil(
            [&] {
                auto* s = ui().GetUIByName(name);
                engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
                return s && s->canClick && !(musk && musk->activeInHierarchy());
            },
            3);
    }

    std::map<std::string, int> events;
    std::map<std::string, Vastrel::Data::Json> lastJson;
};

}  // namespace hometest
