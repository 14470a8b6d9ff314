/*
 * Plays two tool tutorials headless, the hint's on level 2 and the take-out's on level 4, and
 * checks the guide screen, the step numbers and the player's stock around the presses. Both tests
 * read progress from `OtherData.GuideSteps`, where entry 1 moves with the hint and entry 3 with
 * the take-out. The first test spans two harness runs over one data folder, to see an interrupted
 * tutorial resume. The second stays in one run and goes from refused presses through the tutorial
 * to a won level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/view/BottomRegion.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GuideUI.h"
#include "level/HintItem.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/ScreenBox.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::DataMng;
using Quorrel::GameCtrl;

namespace {

using screentest::Box;
using screentest::boxOf;

// A guide that is still closing counts as gone, although the manager can still return it by name.
bool guideOpen() {
    auto* ui = Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI");
    return ui && !ui->IsClosing();
}

// Fetches the live vector on each call, so a wait that polls it sees the game's own changes.
std::vector<int>& steps() {
    return DataMng::Instance().OtherData.GuideSteps;
}

/// The game started on a record at `level` (the first moves done), then that level played
/// until its taps are open.
void startAt(Harness& h, int level, std::vector<int> guide) {
    auto& data = DataMng::Instance();
    data.PlayerData.Level = level;
    // Two hints in stock, so a free press shows as a count that stays at 2.
    data.PlayerData.SetItemNum(Quorrel::ItemType::Hint, 2);
    data.PlayerData.Save();
    data.OtherData.GuideSteps = std::move(guide);
    data.OtherData.Save();
    // Both saves must come before this reset: the start that follows has to work from the stored
    // record, not from the objects edited above.
    DataMng::ResetForTest();
    h.start();
    // The start may already have gone into the level by itself; a second start is made only when
    // it has not.
    if (!GameCtrl::Instance().isGaming) GameCtrl::Instance().startOvalo(true);
    ASSERT_TRUE(
        h.runUntil([] { return GameCtrl::Instance().isGaming && GameCtrl::Instance().canClick; }, 20));
    h.step(10);
    ASSERT_EQ(GameCtrl::Instance().PlayingLevelId, level);
}

}  // namespace

TEST(GuideToolLevel, TheHintTutorialFreesTheButtonLiftsItThroughTheMaskAndResumesAtItsSecondStep) {
    std::filesystem::path folder;
    int hintEvents = 0;
    {
        auto o = apptest::offline();
        // The folder has to outlive this harness, because the second run opens it again; the test
        // deletes it itself at the end.
        o.keepDataFolder = true;
        Harness h(o);
        folder = h.dataFolder();
        startAt(h, 2, {5, 0, 0, 0, 0});
        ASSERT_TRUE(guideOpen());
        // The spy counts "Hint" events, to show that the free press is not tracked as a use of the
        // item.
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "Hint", Vastrel::Track::TrackListener::keyed(&hintEvents, "spy",
                                                         [&](Vastrel::Track::TrackEvent&) { ++hintEvents; }));
        auto* guide =
            dynamic_cast<Quorrel::GuideUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI"));
        const std::string hintBtn = "GameUI/ButtonContainer/HintSlot/HintItem/HintBtn";
        EXPECT_TRUE(h.find("GameUI/ButtonContainer/HintSlot/HintItem")
                        ->get<Quorrel::HintItem>()
                        ->FreeObj->activeInHierarchy());
        // The mask lies over the settings button and takes its hit, while the tap on the hint
        // button below must get through: only the lifted tool answers.
        EXPECT_EQ(h.hitTest("GameUI/topBar/SettingBtn"), guide->MaskBtn->node());
        const int cash = DataMng::Instance().PlayerData.Cash;
        ASSERT_TRUE(h.tap(hintBtn));
        // Entry 1 goes from 0 to 2 on the press. The run then ends with the tutorial unfinished,
        // which is the state the second run must find.
        ASSERT_TRUE(h.runUntil([] { return steps()[1] == 2; }, 5));
        EXPECT_EQ(DataMng::Instance().PlayerData.getItemNum(Quorrel::ItemType::Hint), 2)
            << "free on its level";
        EXPECT_EQ(DataMng::Instance().PlayerData.Cash, cash);
        EXPECT_EQ(hintEvents, 0);
        // The spy's lambda refers to the local counter, so it is taken off the singleton while
        // that counter still exists.
        Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
    }
    {
        auto o = apptest::offline();
        o.folder = folder;
        Harness h(o);
        // `startAt` is not used here, since it would overwrite the saved steps this run is meant
        // to read.
        h.start();
        if (!GameCtrl::Instance().isGaming) GameCtrl::Instance().startOvalo(true);
        ASSERT_TRUE(h.runUntil([] { return guideOpen(); }, 20));
        EXPECT_EQ(steps()[1], 2) << "resumed where it was left";
        auto* guide =
            dynamic_cast<Quorrel::GuideUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI"));
        EXPECT_TRUE(guide->WithButtonPanel->activeSelf());
    }
    std::filesystem::remove_all(folder);
}

// The take-out tutorial's first step waits, under its mask, for a take-out. A press the tool
// cannot answer (an empty tray, a tray of one complete triple) must leave everything as it was,
// or the level could only be left by giving up its life.
TEST(GuideToolLevel, TheTakeOutTutorialStartsOnlyOnAPressTheToolCanAnswerAndTheLevelIsWon) {
    Harness h(apptest::offline());
    // Entry 3 is 0, so the take-out tutorial is the one still to come; the 5 lives and 100 cash
    // are the figures checked later.
    apptest::startReturning(h, 4, 5, 100, {5, 3, 3, 0, 3});
    // Bound only after `startReturning`, which resets `DataMng` on its way.
    auto& player = DataMng::Instance().PlayerData;
    const int grids = player.getItemNum(Quorrel::ItemType::Grid);
    // What a refused press must leave behind: no guide on screen or in the logic, step 0, the same
    // cash and stock, and no use counted for the tool. `tray` only labels a failure.
    auto unchanged = [&](const char* tray) {
        SCOPED_TRACE(tray);
        EXPECT_FALSE(guideOpen());
        EXPECT_EQ(Quorrel::LogicMng::Instance().GuideLogic.curType, Quorrel::GuideType::Invalid);
        EXPECT_EQ(steps()[3], 0);
        EXPECT_EQ(player.Cash, 100);
        EXPECT_EQ(player.getItemNum(Quorrel::ItemType::Grid), grids);
        EXPECT_FALSE(DataMng::Instance().OtherData.itemUseNum.contains(Quorrel::ItemType::Grid));
    };

    ASSERT_TRUE(h.tap(apptest::kMagnetBtn));
    // A few frames pass first, so a guide that opened late would still be caught.
    h.step(5);
    unchanged("empty");

    ASSERT_TRUE(h.tap(apptest::kHintBtn));
    const auto& tray = apptest::runningBoard()->tray;
    ASSERT_EQ(tray.MatchTileList.size(), 3u);
    ASSERT_EQ(tray.FreeCount(), 0) << "the hint's three tiles are one complete triple";
    // Pressed before `traySettled`, while the three matched tiles are still listed in the tray but
    // none of them is free.
    ASSERT_TRUE(h.tap(apptest::kMagnetBtn));
    h.step(5);
    unchanged("one complete triple");
    ASSERT_TRUE(apptest::traySettled(h));

    // A press with a tile to take out starts the tutorial, and the take-out itself passes its
    // first step.
    ASSERT_TRUE(apptest::tapOpenTile(h));
    ASSERT_TRUE(h.tap(apptest::kMagnetBtn));
    // Waits for step 2 and not just for the open guide, since the take-out itself has to carry the
    // tutorial past its first step.
    ASSERT_TRUE(h.runUntil([] { return guideOpen() && steps()[3] == 2; }, 5));
    auto* guide = dynamic_cast<Quorrel::GuideUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI"));
    ASSERT_TRUE(guide && guide->WithButtonPanel->activeInHierarchy());
    h.step(30);
    // The panel explains the row of taken-out tiles above the tray: it must leave that row, and
    // every tile parked in it, in sight.
    h.screenshot(h.shot("takeout_tutorial_panel.png"));
    const Box panel = boxOf(*guide->WithButtonPanel);
    auto* row = Quorrel::BottomRegion::instance;
    ASSERT_NE(row, nullptr);
    // Counts the tiles compared, so that the loop cannot pass merely because the row was empty.
    int parked = 0;
    for (engine::Node* column : row->MagnetCardList) {
        EXPECT_FALSE(panel.overlaps(boxOf(*column))) << column->path();
        for (size_t i = 0; i < column->childCount(); ++i, ++parked)
            EXPECT_FALSE(panel.overlaps(boxOf(*column->child(i)))) << column->child(i)->path();
    }
    EXPECT_GT(parked, 0);
    ASSERT_TRUE(h.tap(guide->WithButtonOKBtn->node()->path()));
    ASSERT_TRUE(h.runUntil([] { return !guideOpen(); }, 5));
    h.screenshot(h.shot("takeout_row.png"));
    EXPECT_TRUE(Quorrel::LogicMng::Instance().GuideLogic.IsGuideFinished(Quorrel::GuideType::ExtraGrid));
    EXPECT_EQ(player.getItemNum(Quorrel::ItemType::Grid), grids) << "free on its level";

    // Wins with the hint button, of which `saveReturning` stocked 99.
    ASSERT_TRUE(apptest::winWithHints(h));
    EXPECT_EQ(player.Level, 5);
    EXPECT_EQ(player.getCurrentLife(), 5) << "the won level cost no life";
    EXPECT_EQ(player.GameLoseLifeTime, Vastrel::DateTime::MaxValue()) << "nothing left at stake";
}
