/*
 * Runs the level-check window on the real level tables with simulated taps, typing and keys, and
 * reads the result from the board, the log, the caption and the files on disk. SetUp starts the
 * scene and waits for the window, so a fixture test begins with the window open and no level
 * loaded. What a test changes lives in the window, in the GameCtrl singleton and in the current
 * folder, which TearDown resets or restores. The last two tests need no scene: they check how
 * pictures are named and how a picture's size is read from its first bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/view/TileRegion.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/app/CheckStart.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "level/GameCtrl.h"
#include "sdk/ads/MediationSimulation.h"
#include "tests/support/GameTestReset.h"
#include "tools/CheckLevelDataUI.h"
#include "tools/CoffeeReport.h"
#include "tools/LevelScreenFiles.h"
#include "ui/UIManager.h"

namespace {

using Quorrel::CheckLevelDataUI;
using Quorrel::GameCtrl;
using Quorrel::LevelScreenFiles;

// Counts board layers and stacks together, so 0 means that the stage has no tile in either list.
size_t tileCount(const Quorrel::LevelStep& stage) {
    size_t n = 0;
    for (const auto& layer : stage.UpList) n += layer.AllTiles.size();
    for (const auto& stack : stage.DownList) n += stack.AllTiles.size();
    return n;
}

/// The level-check scene on the real tables, run in the test's own data folder (also the
/// current folder, where the window writes its report).
class LevelCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Quorrel::CheckStart::ResetForTest();
        Vastrel::AppConfig::debugMode = true;
        h = std::make_unique<engine::testing::Harness>(
            engine::testing::HarnessOptions{.settings = {{"ntp.host", ""}}, .scene = ""});
        ads = sdk::MediationSimulation::install();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(h->dataFolder());
        engine::Log::setMemoryCapacity(5000);
        // Cleared before the scene starts and not after, because tests also count lines logged
        // during the start.
        engine::Log::clearMemory();
        // The spy has to be registered before the scene starts, since the progress values it
        // collects are sent while the game loads.
        Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
            Quorrel::TavoEventName::LoadingAnimTo,
            Vastrel::EventManager::TavoEventHandle::keyed(this, "spy", [this](Vastrel::BaseEventParams* p) {
                progress.push_back(static_cast<Quorrel::LoadingAnimToEventParams*>(p)->progress);
            }));
        // The window writes its pictures as the program's front end draws them.
        h->platform().captureToFile = [this](const std::filesystem::path& file) {
            return h->screenshot(file);
        };
        h->engine().start(Quorrel::CheckStart::SceneName);
        ASSERT_TRUE(h->runUntil([] { return window() != nullptr; }, 30))
            << "the window opens after the start";
        h->step(2);
    }
    void TearDown() override {
        // Goes back before the harness is destroyed, so the process isn't left standing in a
        // folder that belonged to it.
        std::filesystem::current_path(previousFolder);
        h.reset();
        Quorrel::CheckStart::ResetForTest();
        Quorrel::GameTestReset::ResetAll();
    }
    static CheckLevelDataUI* window() {
        // Gives null while there is no UI manager as well as while the window is closed, so SetUp
        // can poll it from the first frame on.
        auto* ui = Vastrel::UI::UIManager::Instance();
        return ui ? dynamic_cast<CheckLevelDataUI*>(ui->GetUIByName("CheckLevelDataUI")) : nullptr;
    }
    void tap(const std::string& button) {
        // A failed ASSERT leaves only this helper, and the calling test goes on after it.
        ASSERT_TRUE(h->tap("CheckLevelDataUI/CheckBar/" + button));
        // Ninety frames let the opening or the slide play out, so the checks that follow see the
        // board at rest.
        h->step(90);
    }
    std::string caption() { return window()->LevelText->text(); }
    // Counts the nodes on the board, where `tileCount` counts the tiles in the level data.
    size_t tiles() { return window()->tileRegion->BackgroundRegion->children().size(); }
    float boardX() { return window()->tileRegion->node()->localPosition().x; }
    bool pictureShown() { return window()->levelScreen->node()->activeSelf(); }
    void pressP() {
        h->keyDown('p');
        h->step();
        h->keyUp('p');
        h->step();
    }

    std::unique_ptr<engine::testing::Harness> h;
    std::shared_ptr<sdk::MediationSimulation> ads;
    std::filesystem::path previousFolder;
    std::vector<float> progress;
};

TEST_F(LevelCheckTest, TheShortStartOpensTheWindowAndWritesTheReport) {
    // Compared as a whole, with order and number, so a start step that is added, dropped or moved
    // changes this list.
    EXPECT_EQ(progress, (std::vector<float>{0.4f, 0.440625f, 0.66875f, 0.96875f}));
    EXPECT_TRUE(Quorrel::CheckStart::IsStarted);
    EXPECT_EQ(Vastrel::UI::UIManager::Instance()->GetUIByName("LoadingUI"), nullptr);
    EXPECT_TRUE(ads->calls.empty()) << "no ad service starts";
    EXPECT_EQ(engine::Log::count("a separate --data folder is wise"), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(Quorrel::CoffeeReport::FileName));
    EXPECT_EQ(tiles(), 0u) << "no level before a button asks for one";
    EXPECT_TRUE(h->screenshot(h->shot("CheckLevelDataUI-empty.png")));
}

TEST_F(LevelCheckTest, FocusPauseAndQuitAreLoggedAsTheyCome) {
    // Focus goes before the pause and comes back after it. Each of the four changes must log its
    // line exactly once.
    h->focus(false);
    h->pause(true);
    h->pause(false);
    h->focus(true);
    for (const char* line : {"### OnApplicationFocus False", "### OnApplicationPause True",
                             "### OnApplicationPause False", "### OnApplicationFocus True"})
        EXPECT_EQ(engine::Log::count(line), 1u) << line;
}

TEST_F(LevelCheckTest, PreviousAtLevelOneFindsNothingAndNextLoadsLevelOneAgain) {
    tap("lBtn");
    // The id moves even though no level is found: one step back from 1 leaves it at 0, and the
    // next step forward therefore lands on 1.
    EXPECT_EQ(window()->levelId, 0);
    EXPECT_EQ(engine::Log::count("<color=green>CheckLevelDataUI-->loadLevel isNull"), 1u);
    EXPECT_EQ(tiles(), 0u);

    tap("rBtn");
    EXPECT_EQ(window()->levelId, 1);
    EXPECT_EQ(engine::Log::count("<color=green>CheckLevelDataUI-->loadLevel</color> 1 False"), 1u);
    EXPECT_EQ(caption(), "Level 1");
    EXPECT_GT(tiles(), 0u);
    EXPECT_TRUE(GameCtrl::Instance().canClick) << "taps open once the opening has played";
    h->screenshot(h->shot("CheckLevelDataUI-stage1.png"));
}

TEST_F(LevelCheckTest, TwoStageSwitchesSlideThereAndBackWithEachStagesPicture) {
    tap("loadBtn");
    tap("switchBtn");
    EXPECT_EQ(window()->step, 1);
    // The second stage sits one stageDistance to the right, so the region moves left by that much
    // to show it, and back to 0 for the first.
    EXPECT_FLOAT_EQ(boardX(), -window()->stageDistance());
    EXPECT_GT(window()->stageDistance(), 0.f);
    h->screenshot(h->shot("CheckLevelDataUI-stage2.png"));
    tap("switchBtn");
    EXPECT_EQ(window()->step, 0);
    EXPECT_FLOAT_EQ(boardX(), 0.f);
    const std::string first = LevelScreenFiles::PathFor("L001", 0).generic_string();
    const std::string second = LevelScreenFiles::PathFor("L001", 1).generic_string();
    // The first stage's picture is looked for on loading and again on switching back, which makes
    // two lines. The second stage's is looked for once. The final False goes with the file not
    // being there.
    EXPECT_EQ(engine::Log::count("<color=green>loadLevelScreen--></color> " + first + " False"), 2u);
    EXPECT_EQ(engine::Log::count("<color=green>loadLevelScreen--></color> " + second + " False"), 1u);
    EXPECT_FALSE(pictureShown()) << "no picture taken yet";
}

TEST_F(LevelCheckTest, PWritesTheStageInViewAndThePictureShowsFromThen) {
    tap("loadBtn");
    pressP();
    const auto first = LevelScreenFiles::PathFor("L001", 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_TRUE(pictureShown());

    // The picture goes with the stage in view: it hides on the second stage and returns with the
    // first, without a new press of P.
    tap("switchBtn");
    EXPECT_FALSE(pictureShown()) << "the second stage has no picture of its own yet";
    tap("switchBtn");
    EXPECT_TRUE(pictureShown());
    h->screenshot(h->shot("CheckLevelDataUI-picture.png"));

    // Letters typed into the stage field are the field's, not the camera's.
    ASSERT_TRUE(h->typeText("CheckLevelDataUI/CheckBar/customContent", "p"));
    h->step();
    // With the file gone, a P that still took a picture would bring it back. The field was typed
    // into just before, so this press must belong to it.
    std::filesystem::remove(first);
    pressP();
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(LevelCheckTest, ADailyLevelShowsOneStageAndNoPicture) {
    window()->isDc = true;
    tap("loadBtn");
    const auto& data = GameCtrl::Instance().matchLevelData;
    ASSERT_TRUE(data.has_value());
    EXPECT_GT(tileCount(data->Step1), 0u);
    // A daily level fills only the first stage and leaves the second without tiles.
    EXPECT_EQ(tileCount(data->Step2), 0u);
    EXPECT_FALSE(pictureShown());
    EXPECT_EQ(caption(), "Level 1") << "the window never changes the running puzzle type";

    auto& ctrl = GameCtrl::Instance();
    // The caption follows GameCtrl and not the window's isDc flag. Once the running type, date and
    // day level are set here, it reads "Sep 7 (2/5)", where the 2 is DCdayLevel.
    ctrl.PlayingType = Quorrel::PuzzleType::DC;
    ctrl.DCDate = Vastrel::DateTime(2026, 9, 7);
    ctrl.DCdayLevel = 2;
    tap("loadBtn");
    EXPECT_EQ(caption(), "Sep 7 (2/5)");
    h->screenshot(h->shot("CheckLevelDataUI-daily.png"));
}

TEST_F(LevelCheckTest, ATypedStageReplacesOnlyTheStageInView) {
    // Three tiles joined by &, hence the 3 expected in the second stage.
    const std::string typed = "0^0^0^1&0^2^0^1&0^4^0^1";
    tap("loadBtn");
    const size_t tableFirst = tileCount(GameCtrl::Instance().matchLevelData->Step1);
    // The table's first stage has 6 tiles and the typed one 3, so the counts tell whether the
    // wrong stage was replaced.
    ASSERT_EQ(tableFirst, 6u);
    tap("switchBtn");
    ASSERT_TRUE(h->typeText("CheckLevelDataUI/CheckBar/customContent", typed));
    tap("customBtn");
    const auto& data = GameCtrl::Instance().matchLevelData;
    EXPECT_EQ(tileCount(data->Step1), tableFirst) << "the first stage is the table's";
    EXPECT_EQ(tileCount(data->Step2), 3u);
    EXPECT_EQ(window()->step, 1) << "the replaced stage stays in view";
    EXPECT_EQ(engine::Log::count("<color=green>CheckLevelDataUI-->loadCustomLevel</color> 1 1"), 1u);
}

TEST(LevelCheckPictures, PicturesAreNamedAfterTheLevelAndItsStage) {
    engine::Settings::set("levelCheck.screenPath", "/pics/regular");
    engine::Settings::set("levelCheck.screenDcPath", "/pics/dc");
    // The stage index counts from 0 and the file name from 1, so index 0 gives "_1". A name like
    // "7-2" goes to the other folder and gets no stage number, and an empty name gives an empty
    // path.
    EXPECT_EQ(LevelScreenFiles::PathFor("L007", 0), "/pics/regular/L007_1.png");
    EXPECT_EQ(LevelScreenFiles::PathFor("L007", 1), "/pics/regular/L007_2.png");
    EXPECT_EQ(LevelScreenFiles::PathFor("7-2", 0), "/pics/dc/7-2.png") << "one picture for both stages";
    EXPECT_EQ(LevelScreenFiles::PathFor("7-2", 1), "/pics/dc/7-2.png");
    EXPECT_TRUE(LevelScreenFiles::PathFor("", 0).empty());
    // Drops the two folders set above, so that later tests don't use them.
    engine::Settings::reset();
}

TEST(LevelCheckPictures, OnlyPngAndJpegFilesHaveASize) {
    // The length is given because the bytes contain zeros, where a plain C string would end. 24
    // bytes reach just to the end of the height in a PNG file.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x0e\0\0\x01\xe0", 24);
    // A JPEG file has no fixed place for its size. The reader has to step over the segment in
    // front to reach the frame header, which stores the height before the width.
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\0\x04xx\xff\xc0\0\x11\x08\x00\x78\x00\xa0", 17);
    struct Case {
        std::string bytes;
        float width, height;
    } cases[] = {{png, 270, 480},           {jpeg, 160, 120},
                 {png.substr(0, 20), 0, 0}, {jpeg.substr(0, 12), 0, 0},
                 {"GIF89a.........", 0, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        const auto size = LevelScreenFiles::PictureSizeOf(c.bytes);
        // A width of 0 in the table marks bytes that must give no size. The PNG cut at 20 bytes
        // still holds its width but not its height, and half a size must not be returned.
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value()) << c.bytes.size();
            continue;
        }
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->x, c.width);
        EXPECT_EQ(size->y, c.height);
    }
}

}  // namespace
