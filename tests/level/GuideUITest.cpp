/*
 * Follows the tutorial from bus messages to the overlay and back to the saved progress. play()
 * sets up a running level, a start message lets GuideLogic choose a tutorial, and GuideUI shows
 * its current step. A press message or a tap then finishes that step, which moves the progress on
 * and shows the next step or closes the overlay. Progress, level and current tutorial live in
 * shared singletons, so the fixture resets them and tests with several rounds also clear them by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GuideLogic.h"
#include "level/GuideUI.h"
#include "tests/level/GuideFixture.h"
#include "tests/support/GameTestReset.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIHelp.h"

using Quorrel::DataMng;
using Quorrel::GameCtrl;
using Quorrel::GuideType;
using Quorrel::PuzzleType;

namespace {

/// The game's main scene with a small in-game screen (a settings button and three tool
/// buttons in a button row) and the test's Guide rows; the tutorial listens on the bus.
class GuideScreen : public screentest::ScreenTest {
  protected:
    // The order matters: the reset drops earlier state, so the rows and Init() must come after it.
    // Init() also pads the progress to five entries, which makes steps()[4] a valid index.
    void SetUp() override {
        ScreenTest::SetUp();
        Quorrel::GameTestReset::ResetAll();
        guidetest::useGuideRows(guidetest::kGuideRows);
        logic().Init();
    }
    void TearDown() override {
        Quorrel::GameTestReset::ResetAll();
        ScreenTest::TearDown();
    }
    std::vector<std::filesystem::path> extraOverlays() const override {
        return {QUORREL_TESTS_DIR "/level/fixtures/guide"};
    }

    static Quorrel::GuideLogic& logic() { return Quorrel::LogicMng::Instance().GuideLogic; }
    // Fetches the instance on every call, so it still reads the right data after
    // DataMng::ResetForTest(). A reference kept across that reset would not.
    static std::vector<int>& steps() { return DataMng::Instance().OtherData.GuideSteps; }
    static void send(std::string_view name) {
        Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(name);
    }

    /// A regular (or daily) level runs, optionally with collect tiles, the in-game screen open.
    void play(int levelId, PuzzleType type = PuzzleType::Regular, int collect = 0) {
        auto& ctrl = GameCtrl::Instance();
        ctrl.PlayingType = type;
        ctrl.PlayingLevelId = levelId;
        ctrl.isGaming = true;
        // Builds fresh level data each time, so nothing from an earlier play() in the same test
        // carries over.
        ctrl.matchLevelData.emplace();
        ctrl.matchLevelData->collectTotalCount = collect;
        DataMng::Instance().PlayerData.Level = levelId;
        // Tests may call play() repeatedly, so the screen is opened only when it is not there yet.
        if (!ui().GetUIByName("GameUI")) Quorrel::UIHelp::Open("GameUI");
        h->step(2);
    }
    Quorrel::GuideUI* guide() { return dynamic_cast<Quorrel::GuideUI*>(ui().GetUIByName("GuideUI")); }
    // A closing overlay can still be found by name for some frames, so finding it is not enough to
    // call it open.
    bool guideOpen() {
        auto* g = guide();
        return g && !g->IsClosing();
    }
    static bool shown(const engine::Node* n) { return n->activeInHierarchy(); }
};

TEST_F(GuideScreen, AToolStepLiftsItsButtonAboveTheMaskAndRestoresItExactly) {
    play(2);
    engine::Node* hint = h->find("GameUI/ButtonContainer/HintItem");
    // Counted before the lift, so the end of the test can prove that no added component stays on
    // the button.
    const size_t before = hint->components().size();
    send("LevelGuideStart");
    ASSERT_TRUE(guideOpen());
    EXPECT_EQ(logic().curType, GuideType::Hint);
    EXPECT_EQ(steps()[1], 1);

    // The lifted button sits one order above the overlay: taps reach it, the rest is covered.
    auto* lifted = hint->get<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, order("GuideUI") + 1);
    EXPECT_EQ(h->hitTest("GameUI/ButtonContainer/HintItem/HintBtn"),
              h->find("GameUI/ButtonContainer/HintItem/HintBtn"));
    EXPECT_EQ(h->hitTest("GameUI/SettingBtn"), guide()->MaskBtn->node());
    // The hint's first step puts its panel above the button row, its lower edge clear of the
    // button it asks for (40 units above the row would cover this fixture's button).
    engine::Node* panel = guide()->NoButtonPanel;
    EXPECT_GE(panel->position().y, h->find("GameUI/ButtonContainer")->position().y + 0.4f - 1e-4);
    // World height of a point on the node: 0 gives the lower edge and 1 the upper edge. It starts
    // from the rectangle and not from the position, so the pivot does not matter.
    const auto edge = [](engine::Node* n, float along) {
        return n->localToWorld().apply({0, n->rect().y + along * n->rect().height}).y;
    };
    EXPECT_NEAR(edge(panel, 0), edge(hint, 1) + 0.1f, 1e-4);
    EXPECT_EQ(guide()->NoButtonTxt->text(), "Tap the hint");
    h->step(10);
    EXPECT_EQ(guide()->HandAnimator->currentStateName(), "Click");

    // The press finishes step 1. Step 2 names the same tool, so its button is still lifted while
    // the panel with the OK button shows.
    send("PressHint");
    EXPECT_EQ(steps()[1], 2);
    EXPECT_TRUE(shown(guide()->WithButtonPanel));
    EXPECT_NE(hint->get<engine::Canvas>(), nullptr);
    ASSERT_TRUE(h->tap("GuideUI/canvasGroup/WithButtonPanel/WithButtonOKBtn"));
    // Closing takes some frames, so the test waits up to two seconds for it. Afterwards the
    // overlay may be gone or still be found while closing, which is why the check of chooseObjs
    // accepts both.
    ASSERT_TRUE(h->runUntil([&] { return !guideOpen(); }, 2.0));
    EXPECT_EQ(logic().curType, GuideType::Invalid);
    EXPECT_EQ(hint->get<engine::Canvas>(), nullptr);
    EXPECT_EQ(hint->components().size(), before);
    EXPECT_TRUE(guide() == nullptr || guide()->chooseObjs.empty());

    // Reloads the data to prove that the progress was saved. The value 3 is one past the hint's
    // two steps, which is what counts as finished.
    DataMng::ResetForTest();
    EXPECT_EQ(steps()[1], 3);
    EXPECT_TRUE(logic().IsGuideFinished(GuideType::Hint));
}

TEST_F(GuideScreen, StartsFollowTheLevelTheSwitchAndTheSavedProgress) {
    // "saved" is the progress before the start message, "step" the progress expected after it.
    // With Invalid no step is compared, since that value is no usable index.
    struct Case {
        const char* what;
        int level;
        PuzzleType type;
        bool guideOn;
        std::vector<int> saved;
        GuideType starts;
        int step;
    };
    // A tool resumes where it stopped: a saved 2 starts the shuffle at step 2, and a saved 3 is
    // past its two rows and starts nothing. The first moves differ, as even a saved 5 begins again
    // at step 1.
    const Case cases[] = {
        {"first moves", 1, PuzzleType::Regular, true, {0, 0, 0, 0, 0}, GuideType::Freshman, 1},
        {"first moves again after the end",
         1,
         PuzzleType::Regular,
         true,
         {5, 0, 0, 0, 0},
         GuideType::Freshman,
         1},
        {"tool left after step 1", 3, PuzzleType::Regular, true, {5, 0, 2, 0, 0}, GuideType::Shuffle, 2},
        {"finished tool", 3, PuzzleType::Regular, true, {5, 0, 3, 0, 0}, GuideType::Invalid, 0},
        {"switched off", 1, PuzzleType::Regular, false, {0, 0, 0, 0, 0}, GuideType::Invalid, 0},
        {"daily level", 1, PuzzleType::DC, true, {0, 0, 0, 0, 0}, GuideType::Invalid, 0},
        {"take-out level waits", 4, PuzzleType::Regular, true, {5, 0, 0, 0, 0}, GuideType::Invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        guidetest::remote({{"IsGuide", c.guideOn}});
        // Clears the tutorial left by the previous case, so that each start is decided by this
        // case's values alone.
        logic().curType = GuideType::Invalid;
        steps() = c.saved;
        play(c.level, c.type);
        send("LevelGuideStart");
        EXPECT_EQ(logic().curType, c.starts);
        EXPECT_EQ(guideOpen(), c.starts != GuideType::Invalid);
        if (c.starts != GuideType::Invalid) {
            EXPECT_EQ(steps()[static_cast<int>(c.starts)], c.step);
        }
        // Close() is detached and runs on during the next steps. Without those five frames the
        // next case could still meet the old overlay.
        if (auto* g = guide()) {
            g->Reset();
            g->Close().detach("test");
            h->step(5);
        }
    }
}

TEST_F(GuideScreen, TheTakeOutTutorialStartsOnlyFromItsMessage) {
    // The first moves are marked finished and the tools as never started, so the take-out tutorial
    // is held back only by its missing message.
    steps() = {5, 0, 0, 0, 0};
    play(4);
    send("LevelGuideStart");
    EXPECT_FALSE(guideOpen());
    send("LevelGridGuide");
    ASSERT_TRUE(guideOpen());
    EXPECT_EQ(logic().curType, GuideType::ExtraGrid);
    EXPECT_NE(h->find("GameUI/ButtonContainer/Magnet")->get<engine::Canvas>(), nullptr);
    // A second message while it runs changes nothing.
    send("LevelGridGuide");
    EXPECT_EQ(steps()[3], 1);
    send("PressGrid");
    EXPECT_EQ(steps()[3], 2);
    // The panel step lifts the button again, in place of the first step's canvas.
    EXPECT_EQ(h->find("GameUI/ButtonContainer/Magnet")->getAll<engine::Canvas>().size(), 1u);
}

TEST_F(GuideScreen, CollectTilesStartTheirTutorialAtStartOrAtTheSecondStageWithTheEventsName) {
    steps() = {5, 0, 0, 0, 0};
    // No row names level 9, so the number of collect tiles alone decides whether a tutorial starts
    // here.
    play(9, PuzzleType::Regular, 0);
    send("LevelGuideStart");
    EXPECT_FALSE(guideOpen()) << "no collect tiles";

    play(9, PuzzleType::Regular, 6);
    send("LevelGuideStart");
    ASSERT_TRUE(guideOpen()) << "played from its second stage alone";
    EXPECT_EQ(logic().curType, GuideType::GoldenLevel);
    // The row holds "Collect v1" and an escaped line break. The overlay puts in the event's word
    // and turns the escape into a real new line.
    EXPECT_EQ(guide()->NoButtonTxt->text(), "Collect coffee\nnow");
    EXPECT_EQ(DataMng::Instance().OtherData.GuideGoldenLevel, 9);
    ASSERT_TRUE(h->tap("GuideUI/canvasGroup/MaskBtn"));
    EXPECT_EQ(steps()[4], 2);
    guide()->Close().detach("test");
    h->step(5);

    // The first round left the tutorial running at step 2. Both values go back to the start so
    // that the second round begins as a new one.
    logic().curType = GuideType::Invalid;
    steps()[4] = 0;
    // With this value false the level is played whole, so the start message comes too early and
    // only the message for the second stage opens the overlay. The other activity type changes the
    // word from "coffee" to "cake".
    guidetest::remote({{"IsOnlyLevel2", false}});
    Quorrel::LogicMng::Instance().GoldenLogic.activity.type = Quorrel::GActivityType::CakeMadness;
    send("LevelGuideStart");
    EXPECT_FALSE(guideOpen()) << "the whole level: not before its second stage";
    send("LevelStep2Guide");
    ASSERT_TRUE(guideOpen());
    EXPECT_EQ(guide()->NoButtonTxt->text(), "Collect cake\nnow");
}

TEST_F(GuideScreen, TapAnywhereAdvancesAndATileStepOpensTheOverlayToTheBoard) {
    play(1);
    send("LevelGuideStart");
    ASSERT_TRUE(guideOpen());
    auto* g = guide();
    EXPECT_TRUE(shown(g->MaskNode));
    EXPECT_TRUE(shown(g->NoButtonPanel));
    EXPECT_EQ(h->hitTest("GameUI/SettingBtn"), g->MaskBtn->node());
    // Emptied just before the tap, so the exact count of one below belongs to the tile step.
    engine::Log::clearMemory();
    ASSERT_TRUE(h->tap("GuideUI/canvasGroup/MaskBtn"));
    EXPECT_EQ(steps()[0], 2);
    // No board here: the tile step lets taps through but has no tile to point at.
    EXPECT_FALSE(g->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(shown(g->MaskNode));
    EXPECT_FALSE(shown(g->HandObj));
    EXPECT_EQ(engine::Log::count("no tile to point at", engine::LogLevel::Error), 1u);
    // The same button was covered by the mask during step 1. Now the hit reaches it, as it must
    // for a player to tap tiles under an open overlay.
    EXPECT_EQ(h->hitTest("GameUI/SettingBtn"), h->find("GameUI/SettingBtn"));
}

TEST_F(GuideScreen, MissingRowsAndAMissingGameScreenAreLoggedAndShowNothing) {
    play(2);
    // Opened directly and not through a start message, so the test can ask for steps that
    // GuideLogic would not choose.
    auto* g = dynamic_cast<Quorrel::GuideUI*>(Quorrel::UIHelp::Open("GuideUI"));
    ASSERT_NE(g, nullptr);
    engine::Log::clearMemory();
    // The hint has two rows, so step 7 does not exist. The log gives the tutorial by its number,
    // 1.
    g->PlayStep(GuideType::Hint, 7);
    EXPECT_EQ(engine::Log::count("GuideUI PlayStep Invalid type:1 step:7", engine::LogLevel::Error), 1u);

    // Without the in-game screen there is no button to lift. The row for step 1 is valid, yet
    // neither panel nor hand may appear.
    Quorrel::UIHelp::Close("GameUI");
    h->step(5);
    g->Reset();
    g->PlayStep(GuideType::Hint, 1);
    EXPECT_GE(engine::Log::count("needs the open GameUI", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(shown(g->NoButtonPanel));
    EXPECT_FALSE(shown(g->HandObj));

    // An unknown step cannot be finished either: it logs the same message, now for the second time
    // since the log was cleared, and closes the overlay.
    g->FinishStep(GuideType::Hint, 7, false);
    EXPECT_EQ(engine::Log::count("GuideUI PlayStep Invalid type:1 step:7", engine::LogLevel::Error), 2u);
    EXPECT_TRUE(g->IsClosing());
    h->step(5);

    // Finishing with no overlay open changes no progress.
    logic().curType = GuideType::Hint;
    // A valid running step, so only the missing overlay can keep the press from moving the
    // progress to 2.
    steps()[1] = 1;
    send("PressHint");
    EXPECT_EQ(steps()[1], 1);
    EXPECT_GE(engine::Log::count("the tutorial screen is not open", engine::LogLevel::Error), 1u);
}

}  // namespace
