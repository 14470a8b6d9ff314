#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/GuideTable.h"
#include "tests/support/GameTestReset.h"

namespace tooltest {

/// A tool's tutorial row: the take-out tool (ExtraGrid) is taught on `level`.
inline std::string guideRows(int gridLevel) {
    return "Id\tType\tStep\tTriggerType\tLevelId\tItemUnlock\tGuideUIType\tDesc\n"
           "1\t1\t1\t1\t3\tHint\t3\tTap the hint\n"
           "2\t3\t1\t1\t" +
           std::to_string(gridLevel) + "\tExtraGrid\t3\tTake three out\n";
}

/// Fresh singletons and records on the device clock, a Guide table of two tool tutorials (hint on
/// level 3, take-out on level 10), and a spy keeping every tool event in order.
class ToolTest : public ::testing::Test {
  protected:
    static constexpr int kGridGuideLevel = 10;

    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::DateTimeUtil::IsDebug = true;
        events.clear();
        last.clear();
        h = makeHarness();
        setGuide();
        for (const char* type : {"Hint", "Grid", "Shuffle", "OpenSimpleShopUI", "OpenShopUI"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, std::string("spy-") + type,
                                                           [this](Vastrel::Track::TrackEvent& e) {
                                                               events.push_back(e.Type());
                                                               last[e.Type()] = e.ToJson();
                                                           }));
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    virtual std::unique_ptr<engine::testing::Harness> makeHarness() {
        return std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
    }

    /// The fixture's tool tutorials take the place of the loaded Guide table.
    static void setGuide() {
        auto guide = std::make_unique<Quorrel::GuideTable>("Guide");
        guide->CreatePlainTable(guideRows(kGridGuideLevel));
        Quorrel::GameTable::SetTableForTest(std::move(guide));
    }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }
    static void wallet(int cash, int hints, int grids, int shuffles) {
        player().Cash = cash;
        player().ItemNums = {hints, grids, shuffles};
        player().Save();
    }
    /// A regular level is running.
    static void playing(int level) {
        auto& ctrl = Quorrel::GameCtrl::Instance();
        ctrl.PlayingType = Quorrel::PuzzleType::Regular;
        ctrl.PlayingLevelId = level;
        ctrl.isGaming = true;
        player().Level = level;
    }

    std::unique_ptr<engine::testing::Harness> h;
    std::vector<std::string> events;
    std::map<std::string, Vastrel::Data::Json> last;
};

}  // namespace tooltest
