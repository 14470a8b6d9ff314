/*
 * Checks the values that trackers attach to events: the running level's number, name, kind and
 * hash, the player's level, the replay flag and the tool stock. Most of them are derived from the
 * running puzzle, which play() sets, while the player's level and level kind depend on earlier
 * StartLevel and QuitLevel calls. Several tests use one state for a chain of checks, so the order
 * of their steps matters.
 */
#include <gtest/gtest.h>

#include "foundation/data/SecurityUtil.h"
#include "foundation/tracking/TrackHelper.h"
#include "level/GameUtils.h"
#include "tests/foundation/StatsFixture.h"

namespace {

using Quorrel::ItemKind;
using Quorrel::LevelKind;
using Quorrel::PuzzleType;
using Quorrel::TrackHelper;

class TrackHelperTest : public testrecords::StatsTest {};

TEST_F(TrackHelperTest, RunningLevelNumberAndNameByKind) {
    struct Case {
        PuzzleType type;
        int id;
        int level;
        const char* name;
    };
    // A daily level's number is its negated id, and the name is built from that number, so id 12
    // gives -12 and "dc_level_$-12". Without a puzzle type the id is ignored: 5 still reads as
    // level 0.
    const Case cases[] = {
        {PuzzleType::None, 0, 0, "unknown_level"},  {PuzzleType::Regular, 57, 57, "level_57"},
        {PuzzleType::DC, 12, -12, "dc_level_$-12"}, {PuzzleType::None, 5, 0, "unknown_level"},
        {PuzzleType::Regular, 0, 0, "level_0"},     {PuzzleType::DC, 0, 0, "dc_level_$0"},
    };
    for (const auto& c : cases) {
        play(c.type, c.id);
        EXPECT_EQ(TrackHelper::GetRunningPuzzleLevel(), c.level) << c.name;
        EXPECT_EQ(TrackHelper::GetRunningPuzzleLevelName(), c.name);
        EXPECT_EQ(TrackHelper::GetRunningPuzzleType(), c.type);
    }
}

TEST_F(TrackHelperTest, HashOfTheRegularRowAlsoForDailyLevelsAndEmptyWithoutOne) {
    setLevels(levelRow(3, "0^0^0^1&1^2^2^1", "|0^0^1%2^0"));
    // The hash covers the row's two texts joined with nothing between them.
    const std::string expected = Vastrel::Data::SecurityUtil::CalcMD5("0^0^0^1&1^2^2^1|0^0^1%2^0");
    EXPECT_EQ(TrackHelper::GetRunningPuzzleMd5(), "") << "no level ever started";
    play(PuzzleType::Regular, 3);
    EXPECT_EQ(TrackHelper::GetRunningPuzzleMd5(), expected);
    // Daily level 3 is looked up by its id, not by its number -3, and so finds the regular row.
    play(PuzzleType::DC, 3);
    EXPECT_EQ(TrackHelper::GetRunningPuzzleMd5(), expected);
    play(PuzzleType::Regular, 99);
    EXPECT_EQ(TrackHelper::GetRunningPuzzleMd5(), "");
}

TEST_F(TrackHelperTest, PlayerLevelIsTheOneOfTheLastRegularStartUntilAQuit) {
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    player.Level = 40;
    EXPECT_EQ(TrackHelper::GetPlayerLevel(), 40);
    // A regular start freezes the player's level at 40. The rise to 41 stays hidden until
    // QuitLevel drops the frozen value.
    TrackHelper::StartLevel(LevelKind::Regular);
    player.Level = 41;
    EXPECT_EQ(TrackHelper::GetPlayerLevel(), 40) << "a win does not clear it";
    TrackHelper::StartLevel(LevelKind::DC);
    EXPECT_EQ(TrackHelper::GetLevelKind(), LevelKind::DC);
    EXPECT_EQ(TrackHelper::GetPlayerLevel(), 40) << "a daily start keeps it";
    TrackHelper::QuitLevel();
    EXPECT_EQ(TrackHelper::GetLevelKind(), LevelKind::None);
    EXPECT_EQ(TrackHelper::GetPlayerLevel(), 41);
}

TEST_F(TrackHelperTest, ReplayWhenTheRunningNumberIsBelowThePlayersLevel) {
    Quorrel::DataMng::Instance().PlayerData.Level = 10;
    struct Case {
        PuzzleType type;
        int id;
        bool replay;
    };
    // The plain test is number < 10. Daily level 12 counts as a replay because its number is -12,
    // and no puzzle does because its number is 0; level 10 itself does not.
    const Case cases[] = {{PuzzleType::Regular, 9, true},
                          {PuzzleType::Regular, 10, false},
                          {PuzzleType::Regular, 11, false},
                          {PuzzleType::DC, 12, true},
                          {PuzzleType::None, 0, true}};
    for (const auto& c : cases) {
        play(c.type, c.id);
        EXPECT_EQ(TrackHelper::IsRegularReplay(), c.replay) << int(c.type) << " " << c.id;
    }
}

TEST_F(TrackHelperTest, LevelKindOfTheControllerOnlyWhileALevelRuns) {
    play(PuzzleType::DC, 4);
    EXPECT_EQ(Quorrel::GameUtils::GetLevelKind(), LevelKind::DC);
    // Ending the game hides the level kind, but the puzzle type stays readable.
    Quorrel::GameCtrl::Instance().isGaming = false;
    EXPECT_EQ(Quorrel::GameUtils::GetLevelKind(), LevelKind::None);
    EXPECT_EQ(Quorrel::GameUtils::GetRunningPuzzleType(), PuzzleType::DC);
}

TEST_F(TrackHelperTest, ToolStockByKindWithUnknownKindsReadingHints) {
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    // Three different amounts, so a result of 4 can only be the hint stock. The fallback is tried
    // with a kind above the known ones (7) and one below (-1).
    player.SetItemNum(Quorrel::ItemType::Hint, 4);
    player.SetItemNum(Quorrel::ItemType::Grid, 5);
    player.SetItemNum(Quorrel::ItemType::Shuffle, 6);
    EXPECT_EQ(TrackHelper::GetItemNumByKind(ItemKind::Hint), 4);
    EXPECT_EQ(TrackHelper::GetItemNumByKind(ItemKind::Grid), 5);
    EXPECT_EQ(TrackHelper::GetItemNumByKind(ItemKind::Shuffle), 6);
    EXPECT_EQ(TrackHelper::GetItemNumByKind(static_cast<ItemKind>(7)), 4);
    EXPECT_EQ(TrackHelper::ItemKind2ItemType(static_cast<ItemKind>(-1)), Quorrel::ItemType::Hint);
    EXPECT_EQ(TrackHelper::ChangeUI2ScreenName("MainUI"), "MainUI");
}

}  // namespace
