/*
 * Checks where the loading phase leads and how its bar moves. The first test runs twice over one
 * data folder: a fresh record goes straight into level 1, and the stored record then fills the bar
 * up to the home screen. The second test drives `DoLoadingProgressTo` directly, with targets that
 * follow closely, fall back or exceed the full bar.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/app/GameStart.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "tests/app/AppFixture.h"
#include "ui/LoadingUI.h"
#include "ui/UIManager.h"
#include "ui/UIOpenEventParams.h"

using engine::testing::Harness;
using Quorrel::LoadingUI;

namespace {

engine::testing::HarnessOptions withHome() {
    auto o = apptest::offline();
    o.overlays = {QUORREL_TESTS_DIR "/app/fixtures/home"};
    return o;
}

// Needs the loading screen to exist, since the node is used without a check; the frame loop looks
// for it before calling.
std::string label(Harness& h) {
    return h.find("LoadingUI/progressText")->get<engine::Text>()->text();
}

}  // namespace

TEST(LoadingScreen, TheFirstRunStartsLevelOneAndTheNextRunFillsTheBarIntoTheHomeScreen) {
    std::filesystem::path folder;
    {
        auto o = withHome();
        o.keepDataFolder = true;
        Harness first(o);
        folder = first.dataFolder();
        first.start();  // a fresh record: the first run goes straight into level 1
        const auto& ctrl = Quorrel::GameCtrl::Instance();
        EXPECT_TRUE(first.runUntil([&] { return ctrl.isGaming; }, 5));
        EXPECT_EQ(ctrl.PlayingType, Quorrel::PuzzleType::Regular);
        EXPECT_EQ(ctrl.PlayingLevelId, 1);
        // The in-game screen plays level 1 (its first tutorial over it): taps open on the board.
        EXPECT_TRUE(first.runUntil([&] { return ctrl.canClick; }, 10));
        EXPECT_NE(Vastrel::UI::UIManager::Instance()->GetUIByName("GameUI"), nullptr);
        EXPECT_TRUE(Quorrel::DataMng::Instance().PlayerData.isUnlimitedLifeTime()) << "60 minutes as a gift";
        EXPECT_EQ(Vastrel::UI::UIManager::Instance()->GetUIByName("MainUI"), nullptr);
    }
    auto o = withHome();
    o.folder = folder;
    Harness h(o);
    // Starts the engine directly and leaves the frames to the loop below, which reads the bar
    // after each one.
    h.engine().start("Main");
    int last = -1;
    // The limit of 900 frames turns a stuck bar into a failed check instead of an endless loop.
    for (int i = 0; i < 900 && Vastrel::UI::UIManager::Instance()->GetTopUIName() != "MainUI"; ++i) {
        h.step();
        if (!h.find("LoadingUI/progressText")) continue;
        // "Loading " is 8 characters long, so "Loading 44%" leaves "44%", and `stoi` stops at the
        // percent sign with 44.
        const int percent = std::stoi(label(h).substr(8));
        EXPECT_GE(percent, last) << "the bar only moves forward";
        last = percent;
    }
    EXPECT_EQ(Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or(""), "MainUI");
    // Read before the next steps, after which the loading screen is gone.
    EXPECT_EQ(label(h), "Loading 100%");
    EXPECT_EQ(Quorrel::GameCtrl::Instance().PlayingType, Quorrel::PuzzleType::None) << "no level started";
    h.step(5);
    EXPECT_EQ(Vastrel::UI::UIManager::Instance()->GetUIByName("LoadingUI"), nullptr) << "hidden";
    std::filesystem::remove_all(folder);
}

TEST(LoadingScreen, TwoTargetsInOneFrameContinueFromWhereTheBarStands) {
    Harness h(withHome());
    h.start();
    auto* loading = dynamic_cast<LoadingUI*>(Vastrel::UI::UIManager::Instance()->OpenUI(
        std::make_shared<Quorrel::UIOpenEventParams>("LoadingUI")));
    ASSERT_NE(loading, nullptr);
    loading->progress->setFillAmount(0);
    loading->DoLoadingProgressTo(0.4f);
    // Called with no frame in between: the bar must end at this second target, not at 0.4 and not
    // at the sum, 0.840625.
    loading->DoLoadingProgressTo(0.440625f);
    h.step(27);  // 0.44 s
    EXPECT_NEAR(loading->progress->fillAmount(), 0.440625f, 1e-4);
    // The label drops the fraction: 44.0625 percent shows as 44.
    EXPECT_EQ(label(h), "Loading 44%");
    loading->DoLoadingProgressTo(0.2f);  // a lower target moves at once
    h.step();
    EXPECT_NEAR(loading->progress->fillAmount(), 0.2f, 1e-4);
    loading->DoLoadingProgressTo(7);
    EXPECT_TRUE(h.runUntil([&] { return label(h) == "Loading 100%"; }, 2)) << "clamped to a full bar";
}
