/*
 * Checks the generator that deals a stage's tile types out anew from a tray size and a seed, and
 * the seed pairs that drive it for a whole level. Stages are written as text, parsed with a plain
 * type pool, run through GenerateStep and compared as text again. The last test works on the
 * loaded game tables, which are shared state, so it resets them before and after and puts the
 * changed row back.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/ChapterLogic.h"
#include "board/LevelGenerator.h"
#include "board/LevelTable.h"
#include "board/TypePoolSource.h"
#include "engine/testing/Harness.h"
#include "foundation/tables/GameTable.h"

using Quorrel::LevelBarMaxNumSeed;
using Quorrel::LevelBySeed;
using Quorrel::LevelGenerator;
using Quorrel::LevelStep;
using Quorrel::RetypeError;

namespace {

/// Labels keep their value: the k-th distinct label (in reading order) gets id k + 1.
class AsWritten : public Quorrel::TypePoolSource {
  public:
    std::vector<int> getTypePoolByLevelAndCount(int, int count) const override {
        std::vector<int> ids;
        // A tile's type is its pool id less one, so ids counted from 1 turn the labels into types
        // 0, 1, 2 and so on.
        for (int i = 1; i <= count; ++i) ids.push_back(i);
        return ids;
    }
    std::vector<int> getFixedTypePollByLevel(int) const override { return {}; }
};

LevelStep stage(const std::string& text) {
    LevelStep s;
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
    // Only types move; layers, positions and stack directions stay as written. Each type also
    // keeps its count: the second stage holds three tiles each of 0, 1 and 2 before and after.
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
        // A new generator must give the same text, so the result depends on the stage, tray and
        // seed and not on an earlier run.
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
    // Parsing numbers the labels again in reading order, so the test compares counts, which stay 3
    // and 3 whichever type comes first.
    LevelStep back = stage(out);
    EXPECT_EQ(back.countType(0), 3);
    EXPECT_EQ(back.countType(1), 3) << "with a tray of 99 every triple comes out of the final flush";
}

TEST(Retype, BadInputIsATypedErrorBeforeTheRun) {
    LevelGenerator g;
    EXPECT_THROW(g.GenerateStep(stage("0^0^0^0&0^2^0^0"), 6, 1), RetypeError) << "two tiles";
    // The same three tiles pass with a tray of 6 in the test above, so the tray size alone causes
    // this error.
    EXPECT_THROW(g.GenerateStep(stage("0^0^0^0&0^2^0^0&0^4^0^0"), 2, 1), RetypeError) << "tray under 3";
    // In turn: no separator, a seed that is no number, a trailing comma with no pair after it,
    // both halves missing, and a first half that is no number.
    for (const char* bad : {"7", "7|x", "7|1,", "|", "a|1"})
        EXPECT_THROW(LevelBySeed::ParseBarMaxNumSeedArrStr(bad), RetypeError) << bad;
    const auto pairs = LevelBySeed::ParseBarMaxNumSeedArrStr("7|123,8|77");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].ToString(), "8|77");
    EXPECT_TRUE(LevelBySeed::ParseBarMaxNumSeedArrStr("").empty());
}

TEST(Retype, RegularFixBySeedStartsEachTimeFromTheFirstTexts) {
    engine::testing::Harness h({.scene = ""});
    Quorrel::GameTable::ResetForTest();
    LevelBySeed::ResetForTest();
    auto load = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return load.done(); }, 5));
    load.result();
    auto& levels = Quorrel::GameTable::GetTable<Quorrel::LevelTable>();
    Quorrel::LevelElement* row = levels.GetElement(8);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->Step2Seed.empty()) << "level 8 carries seed pairs";
    const std::string authored = row->Step2Content;
    Quorrel::ChapterLogic chapter;

    std::set<std::string> texts;
    // If a run started from the text the previous one left behind, six runs could give more than
    // two texts. The set may also hold just one, when the same pair is used each time.
    for (int run = 0; run < 6; ++run) {
        LevelBySeed::RegularFixBySeed(chapter, 8);
        EXPECT_NE(row->Step2Content, authored) << "re-typed";
        texts.insert(row->Step2Content);
    }
    EXPECT_LE(texts.size(), 2u) << "two pairs give at most two texts, every run from the same start";
    // The authored text is kept per level, with stage 2 in the second half of the pair; the table
    // row itself holds the re-typed text by now.
    EXPECT_EQ(LevelBySeed::levelId2StepContent.at(8).second, authored);
    row->Step2Content = authored;
    LevelBySeed::ResetForTest();
    Quorrel::GameTable::ResetForTest();
}
