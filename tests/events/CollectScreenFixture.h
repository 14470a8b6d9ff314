#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "events/GoldenTileTable.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "monetization/FlyCashUI.h"
#include "tests/events/EventsFixture.h"
#include "tests/ui/HomeFixture.h"

namespace collecttest {

/// Steps 1 to 10 of Didudo Roza: step 1 pays 50 coins alone, step 2 a hint, step 3 two
/// kinds in box 2, step 4 double score alone, the rest coins; Zedo Duzurud pays boxes.
inline constexpr const char* kLadder =
    "1\t10\t50\t0\t0\t0\t0\t0\t1\t1\n"
    "2\t15\t0\t0\t2\t0\t0\t0\t1\t1\n"
    "3\t20\t100\t1\t0\t0\t0\t0\t2\t1\n"
    "4\t20\t0\t0\t0\t0\t0\t30\t1\t1\n"
    "5\t25\t60\t0\t0\t0\t0\t0\t1\t1\n"
    "6\t25\t70\t0\t0\t0\t0\t0\t1\t1\n"
    "7\t30\t80\t0\t0\t0\t0\t0\t1\t1\n"
    "8\t30\t90\t0\t0\t0\t0\t0\t1\t1\n"
    "9\t35\t100\t0\t0\t0\t0\t0\t1\t1\n"
    "10\t40\t300\t0\t1\t1\t0\t0\t3\t1\n"
    "11\t10\t70\t0\t1\t0\t0\t0\t1\t2\n"
    "12\t15\t0\t1\t0\t1\t0\t0\t2\t2\n"
    "13\t20\t200\t0\t0\t0\t0\t0\t3\t2\n";

inline Vastrel::DateTime at(double secondsFromNow) {
    return Vastrel::DateTimeUtil::GetLocalDateTime(Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() +
                                                   int64_t(secondsFromNow * 1000));
}
/// Window `times` runs from a minute ago for an hour, with saved progress in it.
inline bool runWindow(int times, int rewardStep, int score, bool popStart = false) {
    auto& d = Quorrel::DataMng::Instance().OtherData.goldenData;
    auto& golden = Quorrel::LogicMng::Instance().GoldenLogic;
    d.times = d.nextTimes = times;
    d.nextTimes2 = times + 1;
    d.startTime = at(-60);
    d.endTime = at(3600);
    d.nStartTime = at(3600);
    d.nEndTime = at(7200);
    d.rewardStep = rewardStep;
    d.score = score;
    d.popStart = popStart;
    golden.initStatus();
    return golden.activity.status == Quorrel::GActivityStatus::Go;
}

/// The main scene with the collect event running in a window of its own: a Didudo Roza
/// ladder of ten steps (Id 1 to 10) and a Zedo Duzurud ladder of three (Id 11 to 13).
class CollectScreenTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        setLadder(kLadder);
        Quorrel::FlyCashUI::FollowWallet();
        golden().Init();
    }

    static void setLadder(const std::string& rows) { eventstest::installLadder(rows); }
    static Quorrel::GoldenLogic& golden() { return Quorrel::LogicMng::Instance().GoldenLogic; }
    static Quorrel::GoldenData& saved() { return Quorrel::DataMng::Instance().OtherData.goldenData; }
    static Vastrel::DateTime at(double secondsFromNow) { return collecttest::at(secondsFromNow); }
    static void runWindow(int times, int rewardStep, int score, bool popStart = false) {
        ASSERT_TRUE(collecttest::runWindow(times, rewardStep, score, popStart));
    }
    /// The level just won banked `gain` points and reached the queued steps.
    static void banked(int gain, std::vector<Quorrel::newRewardGoldenData> steps = {}) {
        golden().gameTotalGetScore = gain;
        golden().newRewardList = std::move(steps);
    }
    engine::Node* canvas() {
        if (!canvasNode) {
            canvasNode = engine::Node::create("TestCanvas");
            canvasNode->add<engine::Canvas>();
        }
        return canvasNode;
    }
    template <class T>
    T* place(const std::string& prefab) {
        engine::Node* n = h->engine().resources().instantiate(prefab, canvas());
        return n ? n->get<T>() : nullptr;
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->findDeep(name) : nullptr;
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no " + name + ">";
    }
    /// Coins in flight on the coin-fly overlay.
    int flyingCoins() {
        int n = 0;
        if (auto* o = ui().GetUIByName("FlyCashUI"))
            for (const auto& child : o->node()->children())
                n += child->name() == "FlyCoin" && child->activeSelf();
        return n;
    }
    void seconds(double s) { h->step(static_cast<int>(s * 60 + 0.5)); }

    engine::Node* canvasNode = nullptr;
};

}  // namespace collecttest
