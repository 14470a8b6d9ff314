/*
 * Checks the service that turns a level number into tile types, a table row, a chapter position
 * and finally a playable level. Small tab-separated tables are parsed by the fixture and handed to
 * ChapterLogic, which the tests then ask directly. Levels up to the last authored one read their
 * own row; later ones go round the infinity table, whose rows name the level rows that supply each
 * stage. GetMatchLevelData sits on top of this: it fetches the row, parses both stages and adds
 * event tiles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/NoUnlockedTileError.h"
#include "board/content/StageTextError.h"
#include "engine/core/Log.h"
#include "tests/board/content/LevelTablesFixture.h"

using boardtest::LevelTables;
using Quorrel::ChapterLogic;
using Quorrel::FixedLevelEventStatus;

namespace {

// Three authored levels; the infinity cycle plays rows 2+3 and then 1+1 with its own figures.
const char* const kLevels =
    "1\t0^0^0^1&0^2^0^1&0^4^0^1\t\t0\t\t\t0\t0\t1-2\t0.2\t1\tL-1\n"
    "2\t0^0^0^4&0^2^0^4&0^4^0^4\t7|123\t3\t0^0^0^5&0^2^0^5&0^4^0^5|8^0^6%6%6^1\t8|77\t4\t9\t2-3\t0.3\t2\tL-"
    "2\n"
    "3\t0^0^0^1&0^2^0^1&0^4^0^1\t\t0\t0^0^0^7&0^2^0^7&0^4^0^7&1^1^0^2&1^3^0^2&1^5^0^2&0^0^2^9&0^2^2^9&0^4^2^"
    "9\t\t0\t0\t3-4\t0.4\t3\tL-3\n";
// The fields are the row's own key, the level row giving stage 1, the level row giving stage 2,
// the failure numbers, the tile difference and the fail count. Row 1 thus joins stage 1 of level 2
// with stage 2 of level 3.
const char* const kCycle = "1\t2\t3\t5-6\t0.55\t4\n2\t1\t1\t7-8\t0.6\t5\n";

struct Service {
    // The tables must be declared before the logic: members are built in this order, and the
    // logic's constructor is given the tables.
    LevelTables tables;
    ChapterLogic logic;
    explicit Service(const std::string& levels = kLevels, const std::string& cycle = kCycle)
        : tables(levels, cycle), logic(tables.levels, tables.infinity, tables.tiles) {}
};

}  // namespace

TEST(ChapterLogic, TypePoolMatchesTheReferenceVectors) {
    Service s;
    EXPECT_EQ(s.logic.getTypePoolByLevelAndCount(3, 4), (std::vector<int>{2, 3, 6, 4}));
    // At level 12 the pool opens with the fixed ids 7 and 8, and only the other three are drawn.
    // The exact order is part of the expected result, so a change to the draw changes the types of
    // existing levels.
    EXPECT_EQ(s.logic.getTypePoolByLevelAndCount(12, 5), (std::vector<int>{7, 8, 6, 4, 1}));
    EXPECT_EQ(s.logic.getTypePoolByLevelAndCount(25, 6), (std::vector<int>{3, 7, 6, 1, 5, 8}));

    // So the labels 7, 2, 9 of a level-3 stage become types 1, 2 and 5.
    Quorrel::LevelStep step;
    // Labels count by first appearance, not by value: 7 takes the first pool id, 2 the second and
    // 9 the third. The ids are 2, 3 and 6, and a type is its id less one.
    step.SetValue("0^0^0^7&0^2^0^2&0^4^0^9", 3, s.logic);
    EXPECT_EQ(step.UpList[0].AllTiles[0].Type, 1);
    EXPECT_EQ(step.UpList[0].AllTiles[1].Type, 2);
    EXPECT_EQ(step.UpList[0].AllTiles[2].Type, 5);
}

TEST(ChapterLogic, NewestTierComesFirstOnlyWhileOlderAndLockedTiersExist) {
    Service s;
    struct Case {
        int level;
        std::vector<int> fixed;
    };
    // Ids 7 and 8 are the newest tier from level 11 to 20. Up to level 10 there is no older tier
    // to set them against, and from 21 on nothing is left locked, so no ids are fixed.
    const Case cases[] = {{1, {}}, {10, {}}, {11, {7, 8}}, {20, {7, 8}}, {21, {}}, {400, {}}};
    for (const auto& c : cases) EXPECT_EQ(s.logic.getFixedTypePollByLevel(c.level), c.fixed) << c.level;

    // All fixed ids even beyond the count; then nothing is drawn.
    EXPECT_EQ(s.logic.getTypePoolByLevelAndCount(11, 1), (std::vector<int>{7, 8}));
    // A pool runs out with the unlocked rows.
    EXPECT_EQ(s.logic.getTypePoolByLevelAndCount(3, 9).size(), 6u);
    // Six rows are open at level 3, and ids 7 and 8 make eight at level 11.
    EXPECT_EQ(s.logic.getAllUnlockType(11).size(), 8u);
}

TEST(ChapterLogic, PicksSpreadOverTheLeastUsedColours) {
    Service s;
    // Whatever the seed, the first three picks of level 3 cover the three colours once each.
    for (int seed = 1; seed <= 20; ++seed) {
        auto unlocked = s.logic.getAllUnlockType(3);
        // This static form takes the fixed ids, the unlocked list, the count and the seed, so the
        // test can vary the seed, which the member form does not accept.
        const auto pool = ChapterLogic::getTypePoolByLevelAndCount({}, unlocked, 3, seed);
        ASSERT_EQ(pool.size(), 3u);
        std::vector<int> colours;
        for (int id : pool) colours.push_back(s.tables.tiles.GetElement(id)->ColorId);
        // The seed may change the order in which the colours come, so they are sorted before
        // comparing.
        std::sort(colours.begin(), colours.end());
        EXPECT_EQ(colours, (std::vector<int>{1, 2, 3})) << seed;
    }
}

TEST(ChapterLogic, LevelWithoutUnlockedTileIsATypedError) {
    Service s;
    // Level 0 lies before the first unlock. The fixed pool gives the same error at such a level,
    // rather than the empty list that means no tier is fixed.
    EXPECT_THROW(s.logic.getTypePoolByLevelAndCount(0, 3), Quorrel::NoUnlockedTileError);
    EXPECT_THROW(s.logic.getFixedTypePollByLevel(-5), Quorrel::NoUnlockedTileError);
    // An empty stage asks for no pool, so it builds at any level.
    EXPECT_NO_THROW(Quorrel::LevelStep().SetValue("", 0, s.logic));
}

TEST(ChapterLogic, RowsRunThroughTheAuthoredLevelsThenTheCycle) {
    Service s;
    EXPECT_EQ(s.logic.GetNormalTableLastLevel(), 3);
    EXPECT_EQ(s.logic.GetInfinityTableLastLevel(), 2);

    const auto* own = s.logic.GetLevelElement(3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Id, 3);
    EXPECT_EQ(own->LumettaId, "L-3");
    EXPECT_EQ(own->Step2FailureNum, "3-4");

    // Level 4: infinity row 1 plays stage 1 of row 2 and stage 2 of row 3, with its own figures.
    auto* next = s.logic.GetLevelElement(4);
    // Both calls return the same row object, so the second overwrites what the first pointer
    // showed. Read or copy what is needed from a row before asking for another level.
    ASSERT_EQ(next, own) << "one working row, refilled";
    EXPECT_EQ(next->Id, 4);
    EXPECT_EQ(next->Step1Content, "0^0^0^4&0^2^0^4&0^4^0^4");
    EXPECT_EQ(next->Step1Seed, "7|123");
    EXPECT_EQ(next->Step1ShapeId, 3);
    EXPECT_EQ(next->Step2Content, s.tables.levels.GetElement(3)->Step2Content);
    EXPECT_EQ(next->Step2Seed, "");
    EXPECT_EQ(next->Step2FailureNum, "5-6");
    EXPECT_FLOAT_EQ(next->DownTileDiff, 0.55f);
    EXPECT_EQ(next->FailNumInLevel, 4);
    // The id comes from the infinity row's key, not from either level row that supplies the
    // stages.
    EXPECT_EQ(next->LumettaId, "1");
    EXPECT_EQ(next->Step2AdInterval, 0) << "never filled";

    // The cycle row is (level - last authored level - 1) % cycle length + 1. Level 5 gives (5 - 3
    // - 1) % 2 + 1 = 2, and level 6 gives 1 again.
    EXPECT_EQ(s.logic.GetLevelElement(5)->LumettaId, "2");
    EXPECT_EQ(s.logic.GetLevelElement(6)->LumettaId, "1");
    EXPECT_EQ(s.logic.GetLevelElement(6)->Step1Seed, "7|123");

    // The content rows are the table rows themselves.
    const auto [first, second] = s.logic.GetContentLevelElement(4);
    EXPECT_EQ(first, s.tables.levels.GetElement(2));
    EXPECT_EQ(second, s.tables.levels.GetElement(3));
    // An authored level supplies both stages itself, so the pair holds one row twice.
    const auto [same1, same2] = s.logic.GetContentLevelElement(2);
    EXPECT_EQ(same1, same2);
}

TEST(ChapterLogic, MissingRowsGiveNothingWithTheTableWarning) {
    // Level 2 is missing, and cycle row 2 names a level row that does not exist.
    Service s("1\t\t\t0\t0^0^0^1&0^2^0^1&0^4^0^1\t\t0\t0\t1-2\t0.2\t1\t\n3\t\t\t0\t\t\t0\t0\t1-2\t0.2\t1\t\n",
              "1\t1\t1\t5-6\t0.5\t4\n2\t1\t9\t7-8\t0.6\t5\n");
    // Clearing the log first makes the counts below cover only the lookups of this part.
    engine::Log::clearMemory();
    EXPECT_EQ(s.logic.GetLevelElement(2), nullptr);
    EXPECT_EQ(engine::Log::count("Level表格中找不到主key为 2 的Element", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(s.logic.GetLevelElement(0), nullptr);
    EXPECT_FALSE(s.logic.GetMatchLevelData(-1).has_value());
    // Level 5 falls on cycle row 2, whose stage 2 names level row 9. One missing stage row is
    // enough to give no level at all.
    EXPECT_EQ(s.logic.GetLevelElement(5), nullptr);
    EXPECT_EQ(engine::Log::count("Level表格中找不到主key为 9 的Element", engine::LogLevel::Warning), 1u);
    // The content lookup reports each stage separately: row 1 is still returned and only the
    // missing half is null.
    const auto [first, second] = s.logic.GetContentLevelElement(5);
    EXPECT_EQ(first, s.tables.levels.GetElement(1));
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(s.logic.GetMatchLevelData(4).has_value());

    // No cycle at all: nothing beyond the last level, and no division by zero.
    Service noCycle(kLevels, "");
    engine::Log::clearMemory();
    EXPECT_EQ(noCycle.logic.GetLevelElement(4), nullptr);
    EXPECT_EQ(engine::Log::count("InfinityLevel表格中找不到主key为 1 的Element", engine::LogLevel::Warning),
              1u);
}

TEST(ChapterLogic, ChapterArithmetic) {
    struct Case {
        int level;
        bool end;
        int index;
        int chapter;
    };
    // A chapter has ten levels, but its end level already belongs to the next one by id: level 10
    // has index 10 and chapter 2. The chapter is level / 10 + 1, and the index is level % 10 with
    // 0 read as 10.
    const Case cases[] = {{1, false, 1, 1},  {9, false, 9, 1},  {10, true, 10, 2}, {13, false, 3, 2},
                          {19, false, 9, 2}, {20, true, 10, 3}, {21, false, 1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChapterLogic::IsChapterEndLevel(c.level), c.end) << c.level;
        EXPECT_EQ(ChapterLogic::GetLevelIndexByLevel(c.level), c.index) << c.level;
        EXPECT_EQ(ChapterLogic::GetChapterIdByLevel(c.level), c.chapter) << c.level;
    }
}

TEST(ChapterLogic, BuildsARegularLevelWithItsEventTiles) {
    Service s;
    const auto plain = s.logic.GetMatchLevelData(3);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->ID, 3);
    EXPECT_EQ(plain->Level, 3);
    EXPECT_EQ(plain->Chapter, 1);
    EXPECT_EQ(plain->lumettaId, "L-3");
    // Stage 2 has nine tiles but three entries here, one for each set of three equal tiles.
    EXPECT_EQ(plain->Step2.tileTypeList.size(), 3u);
    EXPECT_EQ(plain->goldenTotalCount, 0);
    EXPECT_EQ(plain->collectTotalCount, 0);

    FixedLevelEventStatus both(true, true);
    s.logic.setEventStatus(&both);
    const auto evented = s.logic.GetMatchLevelData(3);
    // The totals count tiles, so one golden set gives 3, while its type 256 stands only once in
    // the type list. The same holds for the collect tiles with type 257.
    EXPECT_EQ(evented->goldenTotalCount, 3);
    EXPECT_EQ(evented->collectTotalCount, 3);
    EXPECT_EQ(evented->Step1.countType(256) + evented->Step1.countType(257), 0) << "stage 2 only";
    const auto& types = evented->Step2.tileTypeList;
    EXPECT_EQ(std::count(types.begin(), types.end(), 256), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), 257), 1);
    // The same level with the same states always gets the same event tiles.
    EXPECT_EQ(s.logic.GetMatchLevelData(3)->Step2.tileTypeList, types);

    // A level whose second stage is empty gets none.
    const auto oneStage = s.logic.GetMatchLevelData(1);
    EXPECT_TRUE(oneStage->Step2.UpList.empty());
    EXPECT_EQ(oneStage->goldenTotalCount, 0);
    EXPECT_EQ(oneStage->collectTotalCount, 0);
}

TEST(ChapterLogic, BrokenStageTextNamesLevelAndStage) {
    Service s("1\t0^0^0^1&0^2^0^1&0^4^0^1\t\t0\t0^0^x^3\t\t0\t0\t1-2\t0.2\t1\t\n", "");
    try {
        s.logic.GetMatchLevelData(1);
        // Reaching this line means the broken text was accepted. An error of another type is not
        // caught below and fails the test as well.
        FAIL() << "no error";
    } catch (const Quorrel::StageTextError& e) {
        EXPECT_EQ(e.levelId, 1);
        EXPECT_EQ(e.stage, 2);
        // The item gives the kind of tile, its place counted from 1 and its raw text, so the
        // faulty entry can be found in the table.
        EXPECT_EQ(e.item, "free tile 1 \"0^0^x^3\"");
    }
}
