/*
 * Starts the game's probe scenes on a headless harness and checks what each puts on screen or
 * writes to the log. The fixture's `open` selects a probe, builds the harness and runs until
 * `ProbeStart::IsStarted`, after which a test looks nodes up by path, taps them and counts log
 * lines. The probe name, the start flag, the debug flag and the log are process-wide state, so
 * setup and teardown both reset the probe and game state and the debug flag is put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "foundation/app/ProbeStart.h"
#include "foundation/config/AppConfig.h"
#include "sdk/ads/MediationSimulation.h"
#include "tests/support/GameTestReset.h"

namespace {

/// `quorrel --probe NAME`'s scene, headless.
class SceneProbesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Quorrel::ProbeStart::ResetForTest();
        // The probes log only in debug mode, as the game does; a Release build of the tests
        // reads the same lines.
        debugBuild = Vastrel::AppConfig::debugMode;
        Vastrel::AppConfig::debugMode = true;
    }
    void TearDown() override {
        // The harness goes first, so its scene is no longer alive when the static state beneath it
        // is reset.
        h.reset();
        Quorrel::ProbeStart::ResetForTest();
        Quorrel::GameTestReset::ResetAll();
        Vastrel::AppConfig::debugMode = debugBuild;
        engine::Log::setEnabled(true);
    }
    /// `beforeStart` runs on the fresh harness, before its scene starts.
    void open(const std::string& probe, const std::function<void()>& beforeStart = {}) {
        Quorrel::ProbeStart::SceneProbe = probe;
        h = std::make_unique<engine::testing::Harness>(
            engine::testing::HarnessOptions{.scene = Quorrel::ProbeStart::SceneName});
        h->platform().info.screenWidth = 1080;
        h->platform().info.screenHeight = 1920;
        engine::Log::setMemoryCapacity(4000);
        // Runs between building and starting the harness, the one point where a test can replace a
        // service before the scene's first call to it.
        if (beforeStart) beforeStart();
        h->start();
        // A failed ASSERT here returns from `open` only; the calling test carries on with a scene
        // that has not started.
        ASSERT_TRUE(h->runUntil([] { return Quorrel::ProbeStart::IsStarted; }, 10));
        h->step(2);
    }
    /// The button's rect as fractions of the screen, measured from its top-left corner.
    void expectPlace(const std::string& path, float x, float y) {
        const engine::Node* button = h->find(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_FLOAT_EQ(button->anchorMin().x, x) << path;
        EXPECT_FLOAT_EQ(button->anchorMax().x - button->anchorMin().x, 0.35f) << path;
        EXPECT_FLOAT_EQ(1 - button->anchorMax().y, y) << path;
        EXPECT_FLOAT_EQ(button->anchorMax().y - button->anchorMin().y, 0.15f) << path;
        const auto* label = h->find(path + "/Text")->get<engine::Text>();
        // The product is 37.8, so the expected 37 shows the fraction is dropped, not rounded.
        EXPECT_EQ(label->fontSize, 37.f) << "1080 × 0.035, whole pixels";
    }
    std::unique_ptr<engine::testing::Harness> h;
    bool debugBuild = false;
};

TEST_F(SceneProbesTest, TheAdProbeOffersSixButtonsAndLogsTheInterstitialsAnswer) {
    std::shared_ptr<sdk::MediationSimulation> ads;
    open("AdMngTest", [&] {
        ads = sdk::MediationSimulation::install();
        ads->control.fill = true;
        ads->control.outcome = sdk::MediationSimulation::Outcome::Complete;
    });
    // The probe asks for this check while starting, so it is recorded only because the simulation
    // was installed in `beforeStart`.
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "validateIntegration"), ads->calls.end());
    expectPlace("AdMngTest/ShowBanner", 0.1f, 0.2f);
    expectPlace("AdMngTest/HideBanner", 0.1f, 0.4f);
    expectPlace("AdMngTest/ShowInterstitial", 0.1f, 0.6f);
    expectPlace("AdMngTest/showRewarded", 0.55f, 0.2f);
    expectPlace("AdMngTest/isRewardedAvailable", 0.55f, 0.4f);
    expectPlace("AdMngTest/showMediationTestSuite", 0.55f, 0.6f);

    ASSERT_TRUE(h->runUntil([&] { return ads->interstitialLoaded(); }, 30));
    // Cleared after the ad has loaded, so the counts below cover only what the taps write.
    engine::Log::clearMemory();
    ASSERT_TRUE(h->tap("AdMngTest/ShowInterstitial"));
    // Waits for either answer; a "False" then fails on the next line instead of running into the
    // timeout.
    ASSERT_TRUE(h->runUntil([] { return engine::Log::count("isShown: ") > 0; }, 10));
    EXPECT_EQ(engine::Log::count("isShown: True"), 1u);
    ASSERT_TRUE(h->tap("AdMngTest/isRewardedAvailable"));
    EXPECT_EQ(engine::Log::count("isRewardedAvailable: "), 1u);
}

TEST_F(SceneProbesTest, TheStoreProbeHasItsTwoButtonsInOneColumn) {
    open("NativeUtilTest");
    expectPlace("NativeUtilTest/Rate", 0.1f, 0.05f);
    // 0.225 is the first button's top 0.05 plus its height 0.15 plus a gap of 0.025.
    expectPlace("NativeUtilTest/GoToStore", 0.1f, 0.225f);
}

TEST_F(SceneProbesTest, TheServerProbeSaysDoneAtOnce) {
    engine::Log::setMemoryCapacity(4000);
    // Drops lines left by earlier tests, since the log outlives a harness and the count must be
    // exactly one.
    engine::Log::clearMemory();
    open("Test2");
    EXPECT_EQ(engine::Log::count("-----Done--------"), 1u);
}

}  // namespace
