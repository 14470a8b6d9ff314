/*
 * Checks how stage text becomes a LevelStep: free tiles go into layers, stacks into DownList, and
 * each label is swapped for a type drawn from a pool. The tests hand literal text and a scripted
 * ListTypePool to SetValue, then look at the tiles, at tileTypeList and at what the pool was
 * asked. Text that cannot be read must end in a StageTextError that names the place, while pool
 * shortages and odd tile counts are only logged and reading goes on. The log is shared between
 * tests, so those that count lines clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/content/MatchLevelData.h"
#include "board/content/StageTextError.h"
#include "engine/core/Log.h"
#include "tests/board/content/ListTypePool.h"

using boardtest::ListTypePool;
using Quorrel::Direction;
using Quorrel::LevelStep;
using Quorrel::StageTextError;
using Quorrel::TileCardData;

namespace {

// The default level of 3 shows up in log lines, so the expected strings of the logging tests
// depend on it.
LevelStep read(const std::string& text, const ListTypePool& pool, int level = 3) {
    LevelStep step;
    step.SetValue(text, level, pool);
    return step;
}

ListTypePool poolOf(std::vector<int> ids) {
    ListTypePool p;
    p.pool = std::move(ids);
    return p;
}

}  // namespace

// Minus one stands for an unset figure here, so code that reads goldenType or limitTime has to
// tell it apart from type 0 or a limit of 0.
TEST(LevelModel, NewLevelHasEmptyStagesAndUnsetFigures) {
    Quorrel::MatchLevelData level;
    EXPECT_TRUE(level.Step1.UpList.empty());
    EXPECT_TRUE(level.Step2.DownList.empty());
    EXPECT_EQ(level.goldenType, -1);
    EXPECT_EQ(level.limitTime, -1);
    EXPECT_EQ(level.lumettaId, "");
    EXPECT_EQ(TileCardData{}.Direction, Direction::None);
}

// A free tile reads layer, X, Y, label; a stack reads X, Y, its labels from the bottom up,
// direction. Label 3 is met first and takes pool id 5, which is type 4; label 4 takes id 9, which
// is type 8.
TEST(LevelModel, ReadsLayersAndStacksOfTheExampleText) {
    const auto pool = poolOf({5, 9});
    const LevelStep step = read("0^0^0^3&0^2^0^3&1^1^0^3|6^0^4%4%4^1", pool, 12);

    ASSERT_EQ(step.UpList.size(), 2u);
    EXPECT_EQ(step.UpList[0].ID, 0);
    EXPECT_EQ(step.UpList[1].ID, 1);
    ASSERT_EQ(step.UpList[0].AllTiles.size(), 2u);
    EXPECT_EQ(step.UpList[0].AllTiles[1], (TileCardData{0, 2, 0, 4, Direction::None}));
    EXPECT_EQ(step.UpList[1].AllTiles[0], (TileCardData{1, 1, 0, 4, Direction::None}));

    ASSERT_EQ(step.DownList.size(), 1u);
    const auto& stack = step.DownList[0];
    EXPECT_EQ(stack.X, 6);
    EXPECT_EQ(stack.Y, 0);
    EXPECT_EQ(stack.Blocks, 3);
    EXPECT_EQ(stack.Direction, Direction::Down);
    // A stack tile's Layer is its height in the stack, from 0 at the bottom, and each tile repeats
    // the stack's place and direction.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stack.AllTiles[static_cast<size_t>(i)], (TileCardData{i, 6, 0, 8, Direction::Down}));

    EXPECT_EQ(step.tileTypeList, (std::vector<int>{4, 8}));
    // The pool is asked once for the whole stage, with the number of distinct labels (3 and 4 make
    // two), not the number of tiles.
    EXPECT_EQ(pool.calls, 1);
    EXPECT_EQ(pool.lastLevel, 12);
    EXPECT_EQ(pool.lastCount, 2);
}

TEST(LevelModel, ShapesOfTextsThatAreNotFull) {
    const auto pool = poolOf({5, 9, 11});

    const LevelStep empty = read("", pool);
    EXPECT_TRUE(empty.UpList.empty());
    EXPECT_TRUE(empty.DownList.empty());
    EXPECT_TRUE(empty.tileTypeList.empty());
    EXPECT_EQ(pool.calls, 0) << "an empty stage never asks for a pool";

    const LevelStep stacksOnly = read("|0^0^1%1%1^0", pool);
    EXPECT_TRUE(stacksOnly.UpList.empty());
    EXPECT_EQ(stacksOnly.DownList.size(), 1u);

    // Text without a bar is all free tiles, so the stack part may be left out altogether.
    const LevelStep freeOnly = read("0^0^0^1&0^2^0^1&0^4^0^1", pool);
    EXPECT_EQ(freeOnly.UpList.size(), 1u);
    EXPECT_TRUE(freeOnly.DownList.empty());

    // Short items are skipped and fields past the fourth ignored, in both parts; pieces after
    // the second "|" are ignored.
    const LevelStep ragged = read("0^0^0^1^77&&1^2&0^2^0^1|&4^4^2%2^3^x&9^9|0^0^0^5", pool);
    // The skipped item 1^2 must not open a layer 1, hence a single layer holding the two complete
    // tiles.
    ASSERT_EQ(ragged.UpList.size(), 1u);
    EXPECT_EQ(ragged.UpList[0].AllTiles.size(), 2u);
    ASSERT_EQ(ragged.DownList.size(), 1u);
    EXPECT_EQ(ragged.DownList[0].Direction, Direction::Right);
    EXPECT_EQ(ragged.DownList[0].Blocks, 2);

    // Layers 1 and 2 have no tiles but still get entries, which keeps a layer's index in UpList
    // equal to its ID.
    const LevelStep gappy = read("0^0^0^1&3^0^0^1&3^2^0^1", pool);
    ASSERT_EQ(gappy.UpList.size(), 4u);
    EXPECT_TRUE(gappy.UpList[1].AllTiles.empty());
    EXPECT_TRUE(gappy.UpList[2].AllTiles.empty());
    EXPECT_EQ(gappy.UpList[2].ID, 2);
    EXPECT_EQ(gappy.UpList[3].AllTiles.size(), 2u);
}

TEST(LevelModel, RemapsLabelsInReadingOrderThroughThePool) {
    // Free tiles first in text order (not layer order), then stacks bottom first; a label used
    // on free tiles and in stacks is one type; 256 and 257 are labels like any other.
    const auto pool = poolOf({5, 9, 3, 4});
    // First sight decides the order: 7 takes id 5 (type 4), 2 takes id 9 (type 8), 256 takes id 3
    // (type 2). The stack's 7 and 2 then reuse their types, and the fourth pool id is left over.
    const LevelStep step = read("1^0^0^7&0^0^0^2|4^0^256%7%2^0", pool);
    EXPECT_EQ(step.UpList[1].AllTiles[0].Type, 4);
    EXPECT_EQ(step.UpList[0].AllTiles[0].Type, 8);
    EXPECT_EQ(step.DownList[0].AllTiles[0].Type, 2);
    EXPECT_EQ(step.DownList[0].AllTiles[1].Type, 4);
    EXPECT_EQ(step.DownList[0].AllTiles[2].Type, 8);
    EXPECT_EQ(step.tileTypeList, (std::vector<int>{4, 8, 2}));
    EXPECT_EQ(pool.lastCount, 3);
}

TEST(LevelModel, PoolFaultsAreLoggedAndSkipped) {
    engine::Log::clearMemory();
    // A repeated entry is skipped; an entry of 0 is given out as -1 and the label takes the next.
    const LevelStep step = read("0^0^0^7&0^2^0^2", poolOf({5, 5, 0, 9}));
    EXPECT_EQ(step.UpList[0].AllTiles[0].Type, 4);
    EXPECT_EQ(step.UpList[0].AllTiles[1].Type, 8);
    // The -1 from the zero entry stays in the type list although no tile carries it, so the list
    // can be longer than the set of types on the board.
    EXPECT_EQ(step.tileTypeList, (std::vector<int>{4, -1, 8}));
    EXPECT_EQ(engine::Log::count("<color=red>ChangeType-->Fail</color> 2"), 1u);

    engine::Log::clearMemory();
    // A pool that runs out ends the remapping: the rest keep their labels, logged once.
    const LevelStep shortPool = read("0^0^0^7&0^2^0^2&0^4^0^6", poolOf({5}));
    EXPECT_EQ(shortPool.UpList[0].AllTiles[0].Type, 4);
    EXPECT_EQ(shortPool.UpList[0].AllTiles[1].Type, 2);
    EXPECT_EQ(shortPool.UpList[0].AllTiles[2].Type, 6);
    // Labels 2 and 6 stay on their tiles but are not entered in the type list, which holds only
    // what the pool gave out.
    EXPECT_EQ(shortPool.tileTypeList, (std::vector<int>{4}));
    EXPECT_EQ(engine::Log::count("ChangeType-->Fail"), 1u);
}

TEST(LevelModel, CountNotAMultipleOfThreeIsLoggedOnceAndReadOn) {
    engine::Log::clearMemory();
    // Label 3 has four tiles and label 4 has one, so two labels break the rule, yet one line is
    // logged and all four types and both stacks are kept.
    const LevelStep step = read("0^0^0^1&0^2^0^1&0^4^0^1&0^0^2^2&0^2^2^2&0^4^2^2|8^0^3%3%3%3^1&12^0^4%4^1",
                                poolOf({5, 9, 3, 4}));
    EXPECT_EQ(engine::Log::count("<color=red>OvaloLevelData-->Fail  3 4 False</color>"), 1u);
    EXPECT_EQ(engine::Log::count("OvaloLevelData-->Fail"), 1u) << "checking stops at the first";
    EXPECT_EQ(step.DownList.size(), 2u);
    EXPECT_EQ(step.tileTypeList.size(), 4u);
}

TEST(LevelModel, BrokenTextsNameLevelItemAndField) {
    struct Case {
        std::string text;
        std::string item;
        std::string field;
    };
    // Items are counted from 1 within their own part, and so are the labels inside a stack, as in
    // Type 2. The cases straddle the limits: 10001 is one past the farthest X, 2147483648 one past
    // int, and a layer may be neither negative nor as high as 5000.
    const Case cases[] = {
        {"0^0^x^3", "free tile 1 \"0^0^x^3\"", "Y"},
        {"0^0^0^3&0^0^0^12a", "free tile 2 \"0^0^0^12a\"", "Type"},
        {"0^^0^3", "free tile 1 \"0^^0^3\"", "X"},
        {"0^2147483648^0^3", "free tile 1 \"0^2147483648^0^3\"", "X"},
        {"0^-2147483649^0^3", "free tile 1 \"0^-2147483649^0^3\"", "X"},
        {"-1^0^0^3", "free tile 1 \"-1^0^0^3\"", "Layer"},
        {"5000^0^0^3", "free tile 1 \"5000^0^0^3\"", "Layer"},
        {"0^10001^0^3", "free tile 1 \"0^10001^0^3\"", "X"},
        {"0^0^-2147483648^3", "free tile 1 \"0^0^-2147483648^3\"", "Y"},
        {"|2147483647^0^4%4%4^1", "stack 1 \"2147483647^0^4%4%4^1\"", "X"},
        {"|0^-10001^4%4%4^1", "stack 1 \"0^-10001^4%4%4^1\"", "Y"},
        {"|6^0^^1", "stack 1 \"6^0^^1\"", "Type 1"},
        {"|0^0^1%1%1^0&6^0^4%%4^1", "stack 2 \"6^0^4%%4^1\"", "Type 2"},
        {"|6^0^4^down", "stack 1 \"6^0^4^down\"", "Direction"},
        {"|6^y^4^1", "stack 1 \"6^y^4^1\"", "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            read(c.text, poolOf({1, 2}), 42);
            // Reached only when the text was read without complaint; an exception of another type
            // leaves the catch below and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const StageTextError& e) {
            EXPECT_EQ(e.levelId, 42);
            EXPECT_EQ(e.item, c.item);
            EXPECT_EQ(e.field, c.field);
            const std::string what = e.what();
            EXPECT_NE(what.find("level 42"), std::string::npos) << what;
            EXPECT_NE(what.find(c.item), std::string::npos) << what;
        }
    }
}

TEST(LevelModel, ErrorNamesTheStageOnceKnown) {
    // The parts arrive in whatever order the callers learn them. Here the item is set before the
    // stage, yet the message puts the stage first, so it has to be composed from the stored parts.
    StageTextError e("Type", "x", "is not a whole number");
    e.setLevel(7);
    e.setItem("free tile 1 \"0^0^0^x\"");
    e.setStage(2);
    EXPECT_STREQ(e.what(), "level 7 stage 2 free tile 1 \"0^0^0^x\": field Type \"x\" is not a whole number");
}

TEST(LevelModel, NumbersAcceptSignsAndBlanks) {
    // Blanks and tabs around a number and a leading plus are accepted. The only free tile sits on
    // layer 1, so layer 0 exists but is empty.
    const LevelStep step = read(" 1 ^ +4 ^-2\t^ 7 |+10000^-10000^7%7%7^ 2 ", poolOf({5, 9}));
    ASSERT_EQ(step.UpList.size(), 2u);
    EXPECT_EQ(step.UpList[1].AllTiles[0], (TileCardData{1, 4, -2, 4, Direction::None}));
    EXPECT_EQ(step.DownList[0].X, 10000) << "the farthest place a board may span";
    EXPECT_EQ(step.DownList[0].Y, -10000);
    EXPECT_EQ(step.DownList[0].Direction, Direction::Left);
}
