/*
 * Checks the re-typing of stages, which keeps every tile in place and deals the types out anew
 * from a tray size and a seed. The first tests drive LevelGenerator on single stages, against
 * exact texts and against bad input. The later ones go through ChapterLogic and LevelBySeed, where
 * results are written into level rows and the starting texts are remembered in static state. That
 * state must be reset around each such test, or one would start from texts another left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelGenerator.h"
#include "board/content/LevelTable.h"
#include "board/content/TypePoolSource.h"
#include "engine/testing/Harness.h"
#include "foundation/tables/GameTable.h"
#include "tests/board/content/LevelTablesFixture.h"

using Quorrel::LevelBarMaxNumSeed;
using Quorrel::LevelBySeed;
using Quorrel::LevelGenerator;
using Quorrel::LevelStep;
using Quorrel::RetypeError;

namespace {

/// Labels keep their value: the k-th distinct label (in reading order) gets id k + 1.
class AsWritten : public Quorrel::TypePoolSource {
  public:
    // Ids 1 to count become types 0 to count - 1, so labels survive only when they first appear as
    // 0, 1, 2 in reading order. Text that begins with label 1 comes back with that label turned
    // into 0.
    std::vector<int> getTypePoolByLevelAndCount(int, int count) const override {
        std::vector<int> ids;
        for (int i = 1; i <= count; ++i) ids.push_back(i);
        return ids;
    }
    std::vector<int> getFixedTypePollByLevel(int) const override { return {}; }
};

LevelStep stage(const std::string& text) {
    LevelStep s;
    // The pool is a temporary that is gone after this statement, so the step must have taken all
    // it needs by then.
    s.SetValue(text, 1, AsWritten());
    return s;
}

}  // namespace

TEST(Retype, ReferenceVectors) {
    struct Case {
        const char* text;
        int tray, seed;
        const char* expected;
    };
    // The second case moves types between free tiles and stacks but still has three each of 0, 1
    // and 2. The texts are exact, so a change in the order or number of random draws shows up
    // here.
    const Case cases[] = {
        {"0^0^0^0&0^2^0^0&0^4^0^0&0^0^2^1&0^2^2^1&0^4^2^1", 3, 123,
         "0^0^0^0&0^2^0^1&0^4^0^0&0^0^2^0&0^2^2^1&0^4^2^1"},
        {"0^0^0^0&0^2^0^0&0^4^0^1&1^1^0^0&1^3^0^1|6^0^1%2%2^1&9^0^2^1", 7, 123,
         "0^0^0^1&0^2^0^2&0^4^0^0&1^1^0^1&1^3^0^0|6^0^1%2%2^1&9^0^0^1"},
    };
    for (const Case& c : cases) {
        LevelGenerator g;
        auto [text, seed] = g.GenerateStep(stage(c.text), c.tray, c.seed);
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(seed, c.seed);
        LevelGenerator fresh;
        EXPECT_EQ(fresh.GenerateStep(stage(c.text), c.tray, c.seed).first, text) << "same inputs, same text";
    }
}

TEST(Retype, SmallStagesAndLargeTrays) {
    LevelGenerator g;
    EXPECT_EQ(g.GenerateStep(stage("0^0^0^0&0^2^0^0&0^4^0^0"), 6, 5).first, "0^0^0^0&0^2^0^0&0^4^0^0")
        << "three tiles of one type form one triple of that type at the end";
    const std::string six = "0^0^0^0&0^2^0^0&0^4^0^0&0^0^2^1&0^2^2^1&0^4^2^1";
    const std::string out = g.GenerateStep(stage(six), 99, 7).first;
    // Reading the result back may swap labels 0 and 1; the counts hold either way because both
    // types have three tiles.
    LevelStep back = stage(out);
    EXPECT_EQ(back.countType(0), 3);
    EXPECT_EQ(back.countType(1), 3) << "with a tray of 99 every triple comes out of the final flush";
}

TEST(Retype, BadInputIsATypedErrorBeforeTheRun) {
    LevelGenerator g;
    EXPECT_THROW(g.GenerateStep(stage("0^0^0^0&0^2^0^0"), 6, 1), RetypeError) << "two tiles";
    EXPECT_THROW(g.GenerateStep(stage("0^0^0^0&0^2^0^0&0^4^0^0"), 2, 1), RetypeError) << "tray under 3";
    // Each bad string lacks a readable number on one side of the bar; in 7|1, it is the trailing
    // comma that opens an empty pair. A wholly empty string, checked below, is no error and gives
    // no pairs.
    for (const char* bad : {"7", "7|x", "7|1,", "|", "a|1"})
        EXPECT_THROW(LevelBySeed::ParseBarMaxNumSeedArrStr(bad), RetypeError) << bad;
    const auto pairs = LevelBySeed::ParseBarMaxNumSeedArrStr("7|123,8|77");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].ToString(), "8|77");
    EXPECT_TRUE(LevelBySeed::ParseBarMaxNumSeedArrStr("").empty());
}

TEST(Retype, RegularFixBySeedStartsEachTimeFromTheFirstTexts) {
    engine::testing::Harness h({.scene = ""});
    // Tables and remembered texts are static, so both are cleared before loading and again at the
    // end.
    Quorrel::GameTable::ResetForTest();
    LevelBySeed::ResetForTest();
    auto load = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return load.done(); }, 5));
    load.result();
    auto& levels = Quorrel::GameTable::GetTable<Quorrel::LevelTable>();
    Quorrel::LevelElement* row = levels.GetElement(8);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->Step2Seed.empty()) << "level 8 carries seed pairs";
    // This has to be a copy, since the runs below overwrite the row's own text.
    const std::string authored = row->Step2Content;
    Quorrel::ChapterLogic chapter;

    std::set<std::string> texts;
    for (int run = 0; run < 6; ++run) {
        LevelBySeed::RegularFixBySeed(chapter, 8);
        EXPECT_NE(row->Step2Content, authored) << "re-typed";
        texts.insert(row->Step2Content);
    }
    EXPECT_LE(texts.size(), 2u) << "two pairs give at most two texts, every run from the same start";
    // The first text is kept per level id, with the second stage in the pair's second half. Later
    // runs start from it, not from the row, which by then holds a re-typed text.
    EXPECT_EQ(LevelBySeed::levelId2StepContent.at(8).second, authored);
    // The row is put back by hand, because re-typing writes straight into the table.
    row->Step2Content = authored;
    LevelBySeed::ResetForTest();
    Quorrel::GameTable::ResetForTest();
}

namespace {

// Two triples, the smallest stage here in which types can trade places.
const char* const kSix = "0^0^0^0&0^2^0^0&0^4^0^0&0^0^2^1&0^2^2^1&0^4^2^1";
// Nine tiles, three of each type, with a stack of three and a stack of one.
const char* const kStacks = "0^0^0^0&0^2^0^0&0^4^0^1&1^1^0^0&1^3^0^1|6^0^1%2%2^1&9^0^2^1";

/// Level 1 has one stage; level 2 two, its first stage's pair unreadable; level 3's first
/// stage cannot be played out in triples.
class RetypeLevels : public ::testing::Test {
  protected:
    // Levels 1 to 3 are reused by each test of this fixture, so texts remembered under those ids
    // must not carry over.
    void SetUp() override { LevelBySeed::ResetForTest(); }
    void TearDown() override { LevelBySeed::ResetForTest(); }

    // Fills all twelve columns of the level header; the fixed cells are the ones these tests do
    // not look at.
    static std::string row(int id, const std::string& s1, const std::string& seed1, const std::string& s2,
                           const std::string& seed2) {
        return std::to_string(id) + "\t" + s1 + "\t" + seed1 + "\t0\t" + s2 + "\t" + seed2 +
               "\t0\t0\t1-3\t0.5\t2\t\n";
    }

    // Members are built in this order: the harness first, and the tables before the chapter that
    // is constructed from them.
    engine::testing::Harness h{{.scene = ""}};
    boardtest::LevelTables tables{row(1, kSix, "3|123", "", "") + row(2, kSix, "7|x", kStacks, "7|123") +
                                      row(3, "0^0^0^0&0^2^0^0", "7|1", kStacks, ""),
                                  ""};
    // The chapter works on the fixture's own tables, so a row re-typed through it can be checked
    // in tables.levels.
    Quorrel::ChapterLogic chapter{tables.levels, tables.infinity, tables.tiles};
};

TEST_F(RetypeLevels, EntryPointsReTypeTheStagesTheLevelBuilderMakes) {
    auto built = chapter.GetMatchLevelData(2);
    ASSERT_TRUE(built);
    // The expected texts come from separate generators fed the stages the chapter built, so the
    // entry points are held to that same input, tray and seed.
    const std::string direct1 = LevelGenerator().GenerateStep(built->Step1, 7, 5).first;
    const std::string direct2 = LevelGenerator().GenerateStep(built->Step2, 7, 9).first;

    LevelGenerator g;
    EXPECT_EQ(g.GenerateStep1(chapter, 2, 7, 5), std::make_pair(direct1, 5));
    EXPECT_EQ(g.GenerateStep2(chapter, 2, 7, 9), std::make_pair(direct2, 9));
    // After the level id come tray and seed of the first stage, then those of the second.
    const auto both = g.Generate(chapter, 2, 7, 5, 7, 9);
    EXPECT_EQ(both.text1, direct1);
    EXPECT_EQ(both.text2, direct2);

    const auto one = g.Generate(chapter, 1, 3, 123, 3, 123);
    EXPECT_EQ(one.seed1, 123);
    EXPECT_EQ(one.text2, "") << "no second stage";
    EXPECT_EQ(one.seed2, -1);
    EXPECT_EQ(g.Generate(chapter, 99, 3, 1, 3, 1).seed1, -1) << "no row";

    const auto fixed = g.GenerateAndFix(chapter, 2, 5, 9);
    // Results go to the chapter's current element, a copy apart from the table, so the level's
    // next start reads the old text again.
    EXPECT_EQ(chapter.levelElement->Step1Content, fixed.text1) << "the working row";
    EXPECT_EQ(chapter.levelElement->Step2Content, fixed.text2);
    EXPECT_EQ(tables.levels.GetElement(2)->Step1Content, kSix) << "the table row is kept";
}

TEST_F(RetypeLevels, ByParamLeavesBothResultsForLevelOnesNextStart) {
    LevelGenerator g;
    // Unlike GenerateAndFix, this writes into the table row of level 1, which is why the change is
    // still there when the level is built again.
    const auto out = g.GenerateByParam(chapter, kStacks, 7, 123);
    EXPECT_EQ(g.switches.BarMaxNum, 7);
    ASSERT_FALSE(out.text2.empty());
    EXPECT_EQ(out.seed2, 123);
    const Quorrel::LevelElement* row = tables.levels.GetElement(1);
    EXPECT_EQ(row->Step1Content, out.text1);
    EXPECT_EQ(row->Step2Content, out.text2);
    auto next = chapter.GetMatchLevelData(1);
    ASSERT_TRUE(next);
    // Level 1 had no second stage before; the two stacks come from kStacks, as re-typing leaves
    // places alone.
    EXPECT_EQ(next->Step2.DownList.size(), 2u) << "level 1 now plays the given stage";
    EXPECT_EQ(chapter.levelElement->Step2Content, out.text2);
}

TEST_F(RetypeLevels, AStageThatCannotBeReTypedKeepsItsTextAndTheLevelStillStarts) {
    engine::Log::clearMemory();
    LevelBySeed::RegularFixBySeed(chapter, 2);
    EXPECT_EQ(tables.levels.GetElement(2)->Step1Content, kSix) << "\"7|x\" is no pair";
    EXPECT_NE(tables.levels.GetElement(2)->Step2Content, kStacks) << "the other stage is re-typed";
    // The pair 7|1 reads well this time; it is the two-tile stage that is refused.
    LevelBySeed::RegularFixBySeed(chapter, 3);
    EXPECT_EQ(tables.levels.GetElement(3)->Step1Content, "0^0^0^0&0^2^0^0") << "two tiles";
    // One error per refused stage, across both levels. Level 3's second stage has no seeds and
    // adds none.
    EXPECT_EQ(engine::Log::count("keeps its text", engine::LogLevel::Error), 2u);
    EXPECT_TRUE(chapter.GetMatchLevelData(2));
}

TEST(Retype, AnEmptyLayerBelowAFilledOneIsPassedOver) {
    LevelGenerator g;
    // Layer 0 exists without tiles here. The sum checks that all six tiles come back under the two
    // types that went in.
    const std::string out = g.GenerateStep(stage("1^0^0^0&1^2^0^0&1^4^0^0|6^0^1%1%1^1"), 3, 4).first;
    LevelStep back = stage(out);
    EXPECT_EQ(back.countType(0) + back.countType(1), 6);
}

}  // namespace
