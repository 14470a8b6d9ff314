/*
 * Runs the level validator in process through LevelValidator::Main and checks its exit code and
 * report text. Some tests pass no --tables and so read the shipped data, including the --retype
 * and --rule modes. The others write small tables into a temporary folder with PlainTables, break
 * something in them and look for the report line naming the level, stage and rule. Exit code 1
 * goes with failing levels, 2 with unreadable tables or bad arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/LevelValidator.h"

using Quorrel::LevelValidator;

namespace {

const char* const kLevelHeader =
    "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\tStep2AdInterval\t"
    "Step2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n";

/// A folder of plain tables: six tile types at level 1, no cycle, and levels of a three-tile
/// first stage and the given second stages (a first stage keeps them playable stage by stage).
class PlainTables {
  public:
    explicit PlainTables(const std::vector<std::string>& step2Texts) {
        static int made = 0;
        // The process id keeps parallel test processes apart and the counter keeps several objects
        // in one process apart, so no two share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("levelvalidate-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(folder);
        write("Tile.tsv", "Id\tUnlockLevel\tColorId\n1\t1\t1\n2\t1\t1\n3\t1\t2\n4\t1\t2\n5\t1\t3\n6\t1\t3\n");
        write("InfinityLevel.tsv", "Id\tStep1Idx\tStep2Idx\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\n");
        std::string levels = kLevelHeader;
        // Ids count from 1, so step2Texts[0] becomes the second stage of level 1.
        for (size_t i = 0; i < step2Texts.size(); ++i)
            levels += std::to_string(i + 1) + "\t0^0^0^1&0^2^0^1&0^4^0^1\t\t0\t" + step2Texts[i] +
                      "\t\t0\t0\t1-2\t0.2\t1\t\n";
        write("Level.tsv", levels);
    }
    ~PlainTables() { std::filesystem::remove_all(folder); }

    int run(std::string& out) const {
        std::ostringstream o, e;
        const int code = LevelValidator::Main({"--tables", folder.string()}, o, e);
        out = o.str() + e.str();
        return code;
    }

    /// Daily rows "Id\tTime\tContent\tSeed", one per line after the header.
    void daily(const std::string& rows) const { write("DCLevel.tsv", "Id\tTime\tContent\tSeed\n" + rows); }

  private:
    // Opening the stream truncates, so a second daily() replaces the earlier rows. The temporary
    // stream closes at the end of the statement, so the text is in the file before a run reads it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    std::filesystem::path folder;
};

// Free tiles read layer^x^y^type, joined by &: three tiles each of types 1, 2 and 3, two of them
// on layer 1. Tests use it wherever they need a valid stage.
const char* const kNine = "0^0^0^1&0^2^0^1&0^4^0^1&0^0^2^2&0^2^2^2&0^4^2^2&1^1^1^3&1^3^1^3&0^6^0^3";

}  // namespace

TEST(LevelValidate, ShippedTablesAreAllValidAndReportedTheSameEachRun) {
    std::ostringstream first, second, err;
    ASSERT_EQ(LevelValidator::Main({}, first, err), 0) << first.str() << err.str();
    LevelValidator::Main({}, second, err);
    EXPECT_EQ(first.str(), second.str());
    const std::string text = first.str();
    // 38 + 1 + 30 + 1 = 70 lines in all, so a level that is dropped or reported twice changes the
    // count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38 + 1 + 30 + 1) << text;
    EXPECT_NE(text.find("level 30: ok"), std::string::npos);
    EXPECT_NE(text.find("daily level 30: ok, won in both stage modes"), std::string::npos) << text;
    EXPECT_NE(text.find("all 30 daily levels valid"), std::string::npos) << text;
    EXPECT_NE(text.find("(cycle 1)"), std::string::npos);
}

TEST(LevelValidate, DailyRowsArePlayedAsTheGameBuildsThemAndABadRowIsNamed) {
    PlainTables tables({kNine});
    // Row 2 has three tiles, so the count is right, but types 1, 1, 2 make no triple. The third
    // row carries id 4, and the report names it by its position, 3.
    tables.daily(std::string("1\t-1\t") + kNine + "\t\n2\t-1\t0^0^0^1&0^2^0^1&0^4^0^2\t\n4\t-1\t" + kNine +
                 "\t\n");
    std::string out;
    EXPECT_EQ(tables.run(out), 1) << out;
    EXPECT_NE(out.find("daily level 1: ok, won in both stage modes"), std::string::npos) << out;
    EXPECT_NE(out.find("daily level 2: FAIL stage 1: type"), std::string::npos) << out;
    EXPECT_NE(out.find("not won stage by stage"), std::string::npos) << out;
    EXPECT_NE(out.find("daily level 3: FAIL the ids do not run from 1 to 3 without gaps"), std::string::npos)
        << out;
    EXPECT_NE(out.find("not all 3 daily levels valid"), std::string::npos) << out;

    // Leaves only the header in the file; an empty daily table is a failure, not a pass with
    // nothing to check.
    tables.daily("");
    EXPECT_EQ(tables.run(out), 1);
    EXPECT_NE(out.find("daily level table: FAIL no rows"), std::string::npos) << out;
}

TEST(RetypeShipped, EveryStoredPairGivesAValidLevelThatIsWon) {
    std::ostringstream out, err;
    ASSERT_EQ(LevelValidator::Main({"--retype"}, out, err), 0) << out.str() << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("level 8 stage 2 pair 7|123: ok, won in both stage modes"), std::string::npos)
        << text;
    EXPECT_NE(text.find("level 17 stage 1 pair 7|5: ok"), std::string::npos) << text;
    EXPECT_NE(text.find("all 6 re-typed stages valid"), std::string::npos) << text;
}

TEST(StackRuleShipped, EveryLevelIsReportedTheFirstChapterWonAndTheRuleFollowsEachDifficulty) {
    std::ostringstream out, err;
    ASSERT_EQ(LevelValidator::Main({"--rule"}, out, err), 0) << out.str() << err.str();
    const std::string text = out.str();
    // 38 + 3 + 1 = 42 lines; the three match the difficulties looked up in the loop below.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38 + 3 + 1) << text;
    EXPECT_NE(text.find("level 1 at difficulty 0.4: won"), std::string::npos) << "a new player: 0.2 + 0.2\n"
                                                                              << text;
    EXPECT_NE(text.find("the first chapter won"), std::string::npos) << text;
    EXPECT_EQ(text.find("FAIL"), std::string::npos) << "a difficulty without choices fails too\n" << text;
    for (const char* d : {"0", "0.5", "1"})
        EXPECT_NE(text.find(std::string("stack rule at difficulty ") + d + ": "), std::string::npos) << d;
}

TEST(LevelValidate, BrokenStageTextNamesLevelStageAndItem) {
    // The x sits in the second tile of level 3's second stage. Items count from 1, and level 1 is
    // still reported, so one unreadable row does not end the run.
    PlainTables tables({kNine, kNine, "0^0^0^1&0^0^x^3"});
    std::string out;
    EXPECT_EQ(tables.run(out), 1);
    EXPECT_NE(out.find("level 1: ok"), std::string::npos) << out;
    EXPECT_NE(out.find("level 3: FAIL stage 2: bad stage text: level 3 stage 2 free tile 2 \"0^0^x^3\""),
              std::string::npos)
        << out;
}

TEST(LevelValidate, EachRuleFailsNamingItself) {
    struct Case {
        const char* text;
        int level;
        const char* rule;
    };
    // Most stack cases sit at level 6, because a stack at an earlier level fails on that alone, as
    // the fourth case shows. In the last case the stacks hold 2 + 1 = 3 tiles, so the total is a
    // multiple of 3 and the stack size is what fails. Positions one step apart on both axes
    // overlap, as 5,1 and 4,0 do.
    const Case cases[] = {
        {"0^0^0^1&0^2^0^1&0^4^0^1&0^6^0^1", 1, "has 4 tiles, not a multiple of 3"},
        {"0^0^0^1&0^2^0^1&0^4^0^1&0^0^2^2&0^2^2^2&0^4^2^2&0^0^4^3&0^2^4^3&0^4^4^3&0^0^6^4&0^2^6^4&0^4^6^4&"
         "0^0^8^5&0^2^8^5&0^4^8^5&0^0^10^6&0^2^10^6&0^4^10^6&0^0^12^7&0^2^12^7&0^4^12^7",
         1, "stage 2: the type pool did not cover every type (7 left)"},
        {"0^0^0^1&0^2^0^1&2^4^0^1", 1, "stage 2: layer 1 is empty below a filled layer"},
        {"|0^0^1%1%1^0", 1, "stage 2: stacks before level 6"},
        {"|0^0^1%1%1^5", 6, "stage 2: stack at 0,0 has direction 5, not 0 to 3"},
        {"0^0^0^1&0^2^0^1&0^4^0^1|5^1^2%2%2^0", 6, "stage 2: stack at 5,1 overlaps the free tile 0^4^0"},
        {"|0^0^1%1%1^0&1^1^2%2%2^1", 6, "stage 2: stack at 0,0 overlaps the stack at 1,1"},
        {"|0^0^1%1^0&4^0^1^0", 6, "stage 2: stack at 0,0 has 2 tiles, not 3 to 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Valid rows fill the levels before the broken one, so its row gets the wanted id: level 6
        // means five kNine rows and then the case.
        std::vector<std::string> rows(static_cast<size_t>(c.level), kNine);
        rows.back() = c.text;
        PlainTables tables(rows);
        std::string out;
        EXPECT_EQ(tables.run(out), 1);
        const std::string line = "level " + std::to_string(c.level) + ": FAIL ";
        const auto at = out.find(line);
        ASSERT_NE(at, std::string::npos) << out;
        // Cut to the one report line, so a rule named for another level cannot satisfy the check.
        EXPECT_NE(out.substr(at, out.find('\n', at) - at).find(c.rule), std::string::npos) << out;
    }
}

TEST(LevelValidate, UnreadableTablesAndBadArgumentsExitNonZero) {
    std::ostringstream out, err;
    EXPECT_EQ(LevelValidator::Main({"--tables", "/nonexistent/levels"}, out, err), 2);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
    EXPECT_EQ(LevelValidator::Main({"--frobnicate"}, out, err), 2);
}
