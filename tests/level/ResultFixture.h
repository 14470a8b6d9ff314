#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "monetization/AdLogic.h"
#include "tests/support/AdTestSupport.h"
#include "tests/support/GameTestReset.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace resulttest {

/// The main scene with fresh records and logic objects, the stand-in in-game screen open below
/// the real level controller, the ad network's simulation recording the interstitials asked
/// for, and spies on the result events. The fixture has no level tables: a level start gets as
/// far as putting a life at stake.
class ResultTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        HomeTest::SetUp();
        ads = adtest::installAds();
        interstitialSpy.attach();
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
    static Quorrel::GameCtrl& ctrl() { return Quorrel::GameCtrl::Instance(); }
    /// A level start's first effect: a life put at stake.
    static bool lifeAtStake() { return player().GameLoseLifeTime != Vastrel::DateTime::MaxValue(); }
    /// The interstitial requests, by moment.
    std::vector<std::string> interstitials() const { return interstitialSpy.requests; }
    static std::vector<std::string> placements(std::initializer_list<Quorrel::InterstitialAdFrom> from) {
        std::vector<std::string> out;
        for (auto f : from) out.push_back(adtest::name(f));
        return out;
    }
    /// The daily video caps by least level, as the remote configuration's JSON text.
    static void videoCaps(const char* map) { adtest::deliverRemote({{"AdRewardedVideoLevelCountMap", map}}); }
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

    std::shared_ptr<sdk::MediationSimulation> ads;
    adtest::InterstitialSpy interstitialSpy;
};

}  // namespace resulttest
