#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/app/GameTestReset.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/core/CallSpy.h"
#include "level/ResultServices.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace resulttest {

/// The main scene with fresh records and logic objects, the stand-in in-game screen open
/// below, the level controller's operations recorded, and spies on the result events and the
/// interstitial requests.
class ResultTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        HomeTest::SetUp();
        Quorrel::ResultServices::Reset();
        recordControllerCalls();
        Quorrel::ResultServices::ShowInterstitial = [this](Quorrel::InterstitialAdFrom from) {
            interstitials.push_back(from);
        };
        for (const char* type :
             {"ChapterReward", "LevelFailOutOfCell", "OutOfCellContinue", "TimeoutContinue", "LevelQuit"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, std::string("result-") + type,
                                                           [this](Vastrel::Track::TrackEvent& e) {
                                                               ++events[e.Type()];
                                                               lastJson[e.Type()] = e.ToJson();
                                                           }));
        Quorrel::UIHelp::Open("GameUI");
        h->step(2);
    }
    void TearDown() override {
        HomeTest::TearDown();
        Quorrel::GameTestReset::ResetAll();
    }
    static int calls(const std::string& call) { return Vastrel::CallSpy::Count(call); }
    /// The controller's operations are recorded as "GameCtrl::<name>[(flag)]" instead of run.
    static void recordControllerCalls() {
        using Quorrel::ResultServices;
        auto flagged = [](std::string name) {
            return [name](bool flag) { Vastrel::CallSpy::Record(name + (flag ? "(true)" : "(false)")); };
        };
        auto plain = [](std::string name) { return [name] { Vastrel::CallSpy::Record(name); }; };
        ResultServices::nextLevel = flagged("GameCtrl::nextLevel");
        ResultServices::Quit = flagged("GameCtrl::Quit");
        ResultServices::restartGame = plain("GameCtrl::restartGame");
        ResultServices::Clear = plain("GameCtrl::Clear");
        ResultServices::CancelDCAdTimer = plain("GameCtrl::CancelDCAdTimer");
        ResultServices::restartClock = plain("RemainingTime::StartToCount");
    }
    /// A life at stake, marked a moment ago as a level start marks it.
    void startLevel(int lives, int cash) {
        setWallet(lives, cash);
        player().gameWillDelLife();
        h->step(2);
    }
    bool shown(const std::string& path) {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }

    std::vector<Quorrel::InterstitialAdFrom> interstitials;
};

}  // namespace resulttest
