// A player past the ad levels wins a level with ads filling: the interstitial first, then the
// level-clear screen, whose video pays its coins and flies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/data/DataMng.h"
#include "level/LevelClearUI.h"
#include "monetization/FlyCashUI.h"
#include "sdk/ads/MediationSimulation.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "ui/UIManager.h"

using engine::testing::Harness;

namespace {

const std::string kRvBtn = "LevelclearUI/panelCanvasGroup/upBtnNode/RvBtn";

TEST(AdRulesRoad, WonLevelShowsItsInterstitialThenTheLevelClearWhoseVideoPaysAndFlies) {
    Harness h(apptest::offline());
    // Installed and set to fill before the app starts, so the start already finds the simulated
    // ads.
    auto ads = sdk::MediationSimulation::install();
    ads->control.fill = true;
    ads->control.seconds = 0.2;
    ads->control.outcome = sdk::MediationSimulation::Outcome::Complete;
    apptest::startReturning(h, 30, 5, 100, {5, 3, 3, 3, 3});

    std::vector<std::string> heard;
    // No reward is -1, so the wait for 0 or more ends on the event itself, even if it paid
    // nothing.
    int rewardCash = -1;
    auto& bus = Vastrel::Track::TrackEventMng::Instance();
    for (const char* type : {"InterstitialAd", "Screen", "RewardedAdReward"})
        bus.AddEventListener(
            type, Vastrel::Track::TrackListener::keyed(&heard, type, [&](auto& e) {
                // The lambda is generic, which makes the type of json dependent: the calls to get
                // need the template keyword.
                const auto json = e.ToJson();
                if (e.Type() == "InterstitialAd")
                    heard.push_back(std::string("InterstitialAd ") +
                                    (json["IsShow"].template get<bool>() ? "shown" : "not shown"));
                else if (e.Type() == "Screen")
                    heard.push_back("Screen " + json["Name"].template get<std::string>());
                else
                    rewardCash = json["RewardCash"].template get<int>();
            }));
    ASSERT_TRUE(apptest::winWithHints(h));
    const auto at = std::find(heard.begin(), heard.end(), "Screen LevelclearUI");
    ASSERT_NE(at, heard.end());
    // The search stops at the screen's entry and returns that position when it finds nothing. With
    // the ad at 0 and the screen at 1 it finds 0 and passes; with the screen first the range is
    // empty and the check fails.
    EXPECT_NE(std::find(heard.begin(), at, "InterstitialAd shown"), at) << "the interstitial came first";

    auto* clear =
        dynamic_cast<Quorrel::LevelClearUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("LevelclearUI"));
    ASSERT_NE(clear, nullptr);
    // The button is tapped only once the animation is over, the screen takes taps and a video is
    // loaded.
    ASSERT_TRUE(h.runUntil(
        [&] { return clear->isAnimFinished && clear->canClick && ads->isRewardedVideoAvailable(); }, 10));
    if (const char* dir = std::getenv("QUORREL_SCREENSHOTS"))
        h.screenshot(std::string(dir) + "/AdRoadLevelClear.png");
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    // Read just before the tap, so whatever the win itself paid stays out of the 40.
    const int before = player.Cash;
    ASSERT_TRUE(h.tap(kRvBtn));
    ASSERT_TRUE(h.runUntil([&] { return rewardCash >= 0; }, 5));
    EXPECT_EQ(rewardCash, 40);
    EXPECT_EQ(player.Cash, before + 40);
    // The wallet is paid first and the displayed number catches up as the coins land, so this one
    // is waited for.
    EXPECT_TRUE(h.runUntil([&] { return Quorrel::FlyCashUI::CurDisplayCash == player.Cash; }, 5))
        << "the coins fly into the bar";
}

}  // namespace
