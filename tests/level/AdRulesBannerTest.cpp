/*
 * Drives the banner rule by opening and closing screens, stepping the harness and then reading the
 * newest banner call recorded by the ads fake. Set-up puts the player at level 30 with the start
 * finished, so each test begins where a banner is allowed and changes one condition at a time.
 * Since the recorded calls pile up through a test, each check reads the state the latest call
 * left.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/core/AppStartState.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "tests/level/ResultFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

/// The banner rule over the game's screens, heard at the SDK: the last banner call made.
class AdRulesBanner : public resulttest::ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        Quorrel::LogicMng::Instance().AdLogic.Init();
        Vastrel::AppStartState::IsStarted = true;
        player().Level = 30;
    }
    // Walks the calls backwards and skips other ad calls; "none" tells a banner never asked for
    // from one taken down.
    std::string last() {
        for (auto it = ads->calls.end(); it != ads->calls.begin();) {
            --it;
            if (*it == "loadBanner" || *it == "destroyBanner") return *it;
        }
        return "none";
    }
    void openClear() {
        auto& ctrl = Quorrel::GameCtrl::Instance();
        ctrl.PlayingType = Quorrel::PuzzleType::Regular;
        Quorrel::UIHelp::Open(Quorrel::UIName::LevelClearUI);
        h->step(3);
    }
};

TEST_F(AdRulesBanner, NothingBeforeTheStartHasFinished) {
    // Undoes what set-up did, leaving the start as the one condition that differs from the next
    // test's opening.
    Vastrel::AppStartState::IsStarted = false;
    Quorrel::UIHelp::Open("LifeUI");
    h->step(2);
    EXPECT_EQ(last(), "none");
}

TEST_F(AdRulesBanner, FollowsTheLevelAndAnyStackedScreenWithoutBanner) {
    Quorrel::UIHelp::Open("LifeUI");
    h->step(2);
    EXPECT_EQ(last(), "loadBanner");
    Quorrel::UIHelp::OpenWaiting();
    h->step(2);
    EXPECT_EQ(last(), "destroyBanner") << "the waiting overlay shows no banner";
    Quorrel::UIHelp::Prompt("text", "title");
    h->step(2);
    EXPECT_EQ(last(), "destroyBanner") << "nor any screen above it";
    Quorrel::UIHelp::CloseWaiting();
    h->step(30);
    EXPECT_EQ(last(), "loadBanner");
    // Level 30 loaded the banner above; one level lower, closing the notice takes it down.
    player().Level = 29;
    Quorrel::UIHelp::Close("NoticeUI");
    h->step(30);
    EXPECT_EQ(last(), "destroyBanner");
}

TEST_F(AdRulesBanner, LevelClearWithoutAPromotionShowsItUnlessARaceHasThePlace) {
    openClear();
    EXPECT_EQ(last(), "loadBanner") << "no promotion to take the banner's place";
    auto& race = Quorrel::LogicMng::Instance().RedUzavLogic;
    // The race's panel has its place once the player has seen the race's start dialog.
    Quorrel::DataMng::Instance().OtherData.redUzavData.needPopStart = false;
    for (auto status :
         {Quorrel::GActivityStatus::Ready, Quorrel::GActivityStatus::Go, Quorrel::GActivityStatus::Result}) {
        race.activity.status = status;
        // The clear screen is closed and opened anew, with steps between for the close to finish,
        // so the rule meets the new status.
        Quorrel::UIHelp::Close(Quorrel::UIName::LevelClearUI);
        h->step(30);
        openClear();
        EXPECT_EQ(last(), "destroyBanner") << static_cast<int>(status);
    }
    // A finished race gives the place back, unlike the three statuses in the loop.
    race.activity.status = Quorrel::GActivityStatus::Finish;
    Quorrel::UIHelp::Close(Quorrel::UIName::LevelClearUI);
    h->step(30);
    openClear();
    EXPECT_EQ(last(), "loadBanner");
}

}  // namespace
