/*
 * Checks what GuideLogic decides without its overlay: whether a tool button shows, whether its use
 * is free and how far a tutorial has got. Tests set the played level, the player's level and the
 * remote switch in shared singletons, then ask a GuideLogic of their own. The fixture resets those
 * singletons and installs a small set of rows, while the last test loads the real tables to check
 * the rules they must keep.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/GuideLogic.h"
#include "tests/level/GuideFixture.h"

using Quorrel::DataMng;
using Quorrel::GameCtrl;
using Quorrel::GuideLogic;
using Quorrel::GuideType;
using Quorrel::ItemType;
using Quorrel::PuzzleType;

namespace {

class GuideGates : public guidetest::GuideTest {
  protected:
    // Played level and player level are set apart because a replay can lie far below the player's
    // progress, and the gates treat the two differently.
    void play(PuzzleType type, int levelId, int playerLevel) {
        auto& ctrl = GameCtrl::Instance();
        ctrl.PlayingType = type;
        ctrl.PlayingLevelId = levelId;
        DataMng::Instance().PlayerData.Level = playerLevel;
    }
    GuideLogic guide;
};

TEST_F(GuideGates, ButtonsShowFromTheToolLevelAndAreFreeOnlyThere) {
    struct Case {
        PuzzleType type;
        int levelId, playerLevel;
        ItemType item;
        bool shows, free;
    };
    // In a regular level the button shows from the tool's level on and is free on exactly that
    // level. The hint belongs to level 2, so level 9 shows it (9 is past 2) but charges for it (9
    // is not 2).
    const Case cases[] = {
        {PuzzleType::Regular, 1, 1, ItemType::Hint, false, false},
        {PuzzleType::Regular, 2, 2, ItemType::Hint, true, true},
        // A replay below the tutorial level hides the button although the player is past it.
        {PuzzleType::Regular, 1, 9, ItemType::Hint, false, false},
        {PuzzleType::Regular, 9, 9, ItemType::Hint, true, false},
        {PuzzleType::Regular, 3, 3, ItemType::Shuffle, true, true},
        {PuzzleType::Regular, 3, 3, ItemType::Grid, false, false},
        {PuzzleType::Regular, 4, 4, ItemType::Grid, true, true},
        // In a daily level only the player's level counts, and nothing is free.
        {PuzzleType::DC, 2, 2, ItemType::Hint, true, false},
        {PuzzleType::DC, 4, 3, ItemType::Grid, false, false},
        // Boosts have no tutorial.
        {PuzzleType::Regular, 1, 1, ItemType::UnlimitedLife, true, false},
    };
    for (const auto& c : cases) {
        play(c.type, c.levelId, c.playerLevel);
        SCOPED_TRACE(testing::Message() << "level " << c.levelId << " player " << c.playerLevel << " item "
                                        << static_cast<int>(c.item));
        EXPECT_EQ(guide.CanShowItemButton(c.item), c.shows);
        EXPECT_EQ(guide.isGuideLevelByItemType(c.item), c.free);
    }
}

TEST_F(GuideGates, WithTheTutorialSwitchedOffEveryButtonShowsAndNothingIsFree) {
    guidetest::remote({{"IsGuide", false}});
    // With the tutorial on, level 2 would make the hint free and hide the shuffle (level 3) and
    // the take-out (level 4). A gate that ignored the switch would therefore fail for each of the
    // three items.
    play(PuzzleType::Regular, 2, 1);
    for (auto item : {ItemType::Hint, ItemType::Grid, ItemType::Shuffle}) {
        EXPECT_TRUE(guide.CanShowItemButton(item));
        EXPECT_FALSE(guide.isGuideLevelByItemType(item));
    }
}

TEST_F(GuideGates, AToolWithoutRowsHasLevelZeroShowsAndIsNeverFree) {
    // Only a first-moves row remains, so the hint has no level to look up. The fallback of 0 keeps
    // its button visible on level 1.
    guidetest::useGuideRows("1\t0\t1\t1\t1\t\t1\tWelcome\n");
    play(PuzzleType::Regular, 1, 1);
    engine::Log::clearMemory();
    EXPECT_EQ(GuideLogic::GetGuideLevel(GuideType::Hint), 0);
    EXPECT_TRUE(guide.CanShowItemButton(ItemType::Hint));
    EXPECT_FALSE(guide.isGuideLevelByItemType(ItemType::Hint));
    EXPECT_GE(engine::Log::count("no rows for tutorial 1", engine::LogLevel::Warning), 1u);
}

TEST_F(GuideGates, ProgressReadsMissingEntriesAsNeverStarted) {
    auto& steps = DataMng::Instance().OtherData.GuideSteps;
    // The index is the tutorial's number and the value its current step. A tutorial is finished
    // once the value exceeds its row count: 5 for the four first-moves rows, 3 for the two hint
    // rows.
    steps = {5, 3};
    EXPECT_TRUE(guide.IsGuideFinished(GuideType::Freshman));  // 2 steps, entry 5
    EXPECT_TRUE(guide.IsGuideFinished(GuideType::Hint));      // 2 steps, entry 3
    EXPECT_FALSE(guide.IsGuideFinished(GuideType::Shuffle));  // no entry
    EXPECT_EQ(GuideLogic::GetGuideStep(GuideType::GoldenLevel), 0);
    steps = {4, 2};
    EXPECT_FALSE(guide.IsGuideFinished(GuideType::Freshman));  // on its last step
    EXPECT_FALSE(guide.IsGuideFinished(GuideType::Hint));
}

TEST_F(GuideGates, OnlyTheRunningTutorialIsGuiding) {
    // Invalid means that no tutorial runs, so asking for it must not count as guiding.
    EXPECT_FALSE(guide.isGuidingByGuideType(GuideType::Invalid));
    guide.curType = GuideType::Freshman;
    EXPECT_TRUE(guide.isGuidingByGuideType(GuideType::Freshman));
    EXPECT_FALSE(guide.isGuidingByGuideType(GuideType::Hint));
}

TEST_F(GuideGates, InitPadsProgressToFiveEntriesAndSavesThem) {
    DataMng::Instance().OtherData.GuideSteps = {3};
    guide.Init();
    // Dropping the instance makes the next access load the data again, so the comparison sees what
    // Init() saved and not what was left in memory.
    DataMng::ResetForTest();
    EXPECT_EQ(DataMng::Instance().OtherData.GuideSteps, (std::vector<int>{3, 0, 0, 0, 0}));
}

}  // namespace

namespace {

// The shipped rows keep the rules the tutorial relies on.
TEST(GuideShippedRows, EachTutorialIsNumberedFromOneAndToolsStartOnDistinctLevels) {
    // This test has no fixture, so it brings its own harness and does both resets itself. The last
    // reset runs while the harness is still alive.
    engine::testing::Harness h({.scene = ""});
    Quorrel::GameTestReset::ResetAll();
    auto task = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 5.0));
    task.result();

    // Rows keep the table's order within their type, so the step check below also requires them to
    // be listed in order, without gaps or repeats.
    std::map<int, std::vector<const Quorrel::GuideElement*>> byType;
    for (const auto* row : Quorrel::GameTable::GetTable<Quorrel::GuideTable>().GetAllElement())
        byType[row->Type].push_back(row);
    ASSERT_EQ(byType.size(), 5u);
    std::set<int> toolLevels;
    for (const auto& [type, rows] : byType) {
        SCOPED_TRACE(type);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->Step, static_cast<int>(i) + 1);
            if (type != 0) {
                EXPECT_NE(rows[i]->GuideUIType, 2) << "pointing at a tile outside the first moves";
            }
            // Collect tutorials are started by the level's tiles, not by trigger type 1. Their
            // text needs "v1" because that is where the event's word goes.
            if (type == 4) {
                EXPECT_NE(rows[i]->TriggerType, 1);
                EXPECT_NE(rows[i]->Desc.find("v1"), std::string::npos);
            }
        }
        // Tools must start after level 1, which belongs to the first moves.
        if (type >= 1 && type <= 3) {
            EXPECT_EQ(rows.front()->TriggerType, 1);
            EXPECT_GT(rows.front()->LevelId, 1);
            EXPECT_GE(rows.size(), 2u);
            toolLevels.insert(rows.front()->LevelId);
        }
    }
    // The set drops duplicates, so three entries prove that no two tools share a level.
    EXPECT_EQ(toolLevels.size(), 3u);
    EXPECT_EQ(byType[0].front()->TriggerType, 1);
    EXPECT_EQ(byType[0].front()->LevelId, 1);
    Quorrel::GameTestReset::ResetAll();
}

}  // namespace
