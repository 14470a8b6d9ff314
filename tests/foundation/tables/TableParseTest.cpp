/*
 * Feeds tab-separated text straight to the table classes, with no bundle or key involved, and
 * checks rows, lookups and error messages. Small helpers build a tile table, flatten its rows for
 * comparison and turn a TableError into its text. Later tests cover typed columns and the cell
 * parsers under a locale with a decimal comma. The last one covers the separate check on authored
 * text, whose messages carry a file name in place of the table name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "daily/UserTypeTable.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/data/SecurityUtil.h"
#include "foundation/tables/GameTable.h"
#include "foundation/tables/TableError.h"
#include "foundation/tables/TableSource.h"
#include "tests/foundation/TestEnvironment.h"
#include "ui/PopupOrderTable.h"

using engine::testing::Harness;
using Quorrel::GameTable;
using Vastrel::ElementBase;
using Vastrel::TableError;

namespace {

const char* kTileHeader = "Id\tUnlockLevel\tColorId\n";

// Parsing happens inside CreatePlainTable, so a bad row throws from this helper and not at a later
// lookup.
std::unique_ptr<Quorrel::TileTable> tiles(const std::string& text) {
    auto table = std::make_unique<Quorrel::TileTable>("Tile");
    table->CreatePlainTable(text);
    return table;
}

// Flattens the rows to id, colour, id, colour, so one comparison covers both the values and their
// order.
std::vector<int> idsAndColours(Quorrel::TileTable& t) {
    std::vector<int> out;
    for (auto* e : t.GetAllElement()) {
        out.push_back(e->Id);
        out.push_back(e->ColorId);
    }
    return out;
}

// Other exception types pass through and fail the test. The angle brackets keep the fallback text
// distinct from a real message.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TableError& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

TEST(TableParse, RowsAreKeyedInTheOrderTheyFirstAppear) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> idsAndColours;
    };
    // In the repeated key case the rows arrive as 7, 3, 7. Row 7 stays first but takes colour 5
    // from its second appearance, which gives 7, 5, 3, 2. In the CRLF case the carriage return
    // must not stick to the last cell, or "4" would no longer be a plain number.
    const Case cases[] = {
        {"header only", kTileHeader, {}},
        {"a repeated key keeps its place and takes the later values",
         std::string(kTileHeader) + "7\t1\t1\n3\t1\t2\n7\t9\t5\n",
         {7, 5, 3, 2}},
        {"an empty key cell is key 0", std::string(kTileHeader) + "\t4\t6\n", {0, 6}},
        {"CRLF breaks", "Id\tUnlockLevel\tColorId\r\n1\t1\t4\r\n2\t1\t8\r\n", {1, 4, 2, 8}},
        {"no final break keeps the last cell whole", std::string(kTileHeader) + "1\t1\t42", {1, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = tiles(c.text);
        EXPECT_EQ(idsAndColours(*table), c.idsAndColours);
        EXPECT_EQ(&table->GetAllElement(), &table->GetAllElement()) << "built once and kept";
    }
    // An empty key cell reads as 0, so it matters that a table without rows does not claim to have
    // key 0.
    auto empty = tiles(kTileHeader);
    EXPECT_FALSE(empty->HaveElement(0));
    EXPECT_FALSE(empty->HaveElement(1));
}

TEST(TableParse, BadRowsNameTheTableTheLineAndTheColumn) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"short row", std::string(kTileHeader) + "1\t1\t1\n2\t5\n", "Tile: line 3, column ColorId: "},
        {"not a number", std::string(kTileHeader) + "1\tfive\t1\n",
         "Tile: line 2, column UnlockLevel: \"five\""},
        {"a key that is no number", std::string(kTileHeader) + "one\t1\t1\n",
         "Tile: line 2, column Id: \"one\""},
        {"an empty part of a list", "Id\tDailyBonusRatio\tChapterBonusRatio\n1\t0.5||2\t1\n",
         "UserType: line 2, column DailyBonusRatio: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = errorOf([&] {
            // The tile table has no list column, so this case goes to the user type table. It is
            // picked by its name, so a change to that text must be made in both places.
            if (std::string(c.what) == "an empty part of a list") {
                Quorrel::UserTypeTable("UserType").CreatePlainTable(c.text);
            } else {
                tiles(c.text);
            }
        });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

TEST(TableParse, MissingRowsWarnWithTheKey) {
    // No harness is created here, so messages from earlier tests could still be in the log and
    // upset the exact counts.
    engine::Log::clearMemory();
    auto table = tiles(std::string(kTileHeader) + "1\t1\t1\n");
    EXPECT_EQ(table->GetElement(7), nullptr);
    // The text includes the table's name and the key, and has to match character for character.
    EXPECT_EQ(engine::Log::count("Tile表格中找不到主key为 7 的Element", engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(table->HaveElement(8));
    EXPECT_EQ(engine::Log::count("找不到"), 1u) << "HaveElement stays silent";

    Quorrel::PopupOrderTable order("PopupOrder");
    // This table is keyed by a string. LevelStartOrder is left blank in the row, and a blank
    // number must read as 0.
    order.CreatePlainTable(
        "Name\tMainOrder\tLevelStartOrder\tNextLevelOrder\tForegroundOrder\tEat\nDailyRewardUI\t2\t\t0\t1\t1"
        "\n");
    ASSERT_NE(order.GetElement("DailyRewardUI"), nullptr);
    EXPECT_EQ(order.GetElement("DailyRewardUI")->MainOrder, 2);
    EXPECT_EQ(order.GetElement("DailyRewardUI")->LevelStartOrder, 0);
    EXPECT_EQ(order.GetElement("RankWindowUI"), nullptr);
    EXPECT_EQ(engine::Log::count("PopupOrder表格中找不到主key为 RankWindowUI 的Element"), 1u);
}

TEST(TableParse, RowTypesReadTheirColumns) {
    // Under a decimal comma, the C library's number functions would stop at the point and read 0.5
    // as 0.
    testenv::ScopedCommaLocale comma;
    Quorrel::LevelTable levels("Level");
    // Row 1 has normal values. Row 2 leaves most cells blank, among them DownTileDiff, to show
    // that a blank float becomes 0 and does not raise an error.
    levels.CreatePlainTable(
        "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\tStep2AdInterval\t"
        "Step2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n"
        "1\t0^2^2^1|\t7|11\t3\t\t\t0\t0\t1-3\t0.5\t2\tL1\n"
        "2\tx\t\t0\t\t\t0\t0\t\t\t0\t\n");
    auto* one = levels.GetElement(1);
    ASSERT_NE(one, nullptr);
    // Step1Content and Step1Seed stay raw text: their separators are kept and nothing is split at
    // this stage.
    EXPECT_EQ(one->Step1Content, "0^2^2^1|");
    EXPECT_EQ(one->Step1Seed, "7|11");
    EXPECT_TRUE(one->Step2Content.empty());
    EXPECT_EQ(one->Step2FailureNum, "1-3");
    EXPECT_FLOAT_EQ(one->DownTileDiff, 0.5f) << "a point, whatever the locale";
    EXPECT_EQ(one->LumettaId, "L1");
    EXPECT_FLOAT_EQ(levels.GetElement(2)->DownTileDiff, 0.0f);

    Quorrel::UserTypeTable users("UserType");
    users.CreatePlainTable("Id\tDailyBonusRatio\tChapterBonusRatio\n1\t0.5|1.5\t\n");
    EXPECT_EQ(users.GetElement(1)->DailyBonusRatio, (std::vector<float>{0.5f, 1.5f}));
    // A blank list cell gives an empty list, not a list with a single 0.
    EXPECT_TRUE(users.GetElement(1)->ChapterBonusRatio.empty());
}

TEST(TableParse, CellParsers) {
    testenv::ScopedCommaLocale comma;
    // In the two-level forms a double bar separates groups and a single bar separates items, so
    // "1|2||3" is {1, 2} and {3}.
    EXPECT_EQ(ElementBase::CreateIntArray2("1|2||3"), (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(ElementBase::CreateStringArray2("a|b||c"),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
    // In a flat list the same double bar means an empty item between two bars. Strings keep it,
    // while integers refuse it further down.
    EXPECT_EQ(ElementBase::CreateStringArray("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(ElementBase::CreateIntArray("").empty());
    // Too few parts give zeros throughout, so the 5 is lost and not kept as the first value.
    // Surplus parts are dropped, as the next line shows.
    EXPECT_EQ(ElementBase::CreateVector2("5"), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(ElementBase::CreateVector2("5|6|7"), (std::array<float, 2>{5, 6}));
    EXPECT_EQ(ElementBase::CreateVector4("1|2|3|4"), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(ElementBase::CreateFloatArray("0.5|2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_ANY_THROW(ElementBase::CreateIntArray("1||2"));
    // The value is above 2147483647, the largest 32-bit int, and must throw instead of wrapping
    // round to a wrong number.
    EXPECT_ANY_THROW(ElementBase::ParseInt("99999999999"));
}

TEST(TableParse, AuthoredTablesAreCheckedBeforeEncryption) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: accepted
    };
    // The accepted PopupOrder text has two columns where the row above in this file has six, so
    // cells are compared with the text's own header. A word is a valid key there but not for Tile.
    // In the encoding cases, the byte ff cannot occur in UTF-8, and ed a0 80 encodes a surrogate,
    // which UTF-8 forbids; the accepted NickName row has two-byte and four-byte characters.
    const Case cases[] = {
        {"Tile", std::string(kTileHeader) + "1\t1\t1\n", ""},
        {"PopupOrder", "Name\tMainOrder\nDailyRewardUI\t1\n", ""},
        {"Tile", "", "Tile.tsv:1: no header row"},
        {"Tile", std::string(kTileHeader) + "1\t1\n", "Tile.tsv:2: 2 cells where the header has 3"},
        {"Tile", std::string(kTileHeader) + "1\t1\t1\t9\n", "Tile.tsv:2: 4 cells"},
        {"Tile", std::string(kTileHeader) + "1\t1\t1\nA\t1\t1\n", "Tile.tsv:3: the key \"A\""},
        {"Tile", "Id\tUnlockLevel\tColorId\n1\t\xff\t1\n", "Tile.tsv: not UTF-8"},
        {"NickName", "Id\tNickName\n1\t\xc3\xa9l\xc3\xa8ve \xf0\x9f\x8c\xb8\n", ""},
        {"NickName", "Id\tNickName\n1\t\xed\xa0\x80\n", "NickName.tsv: not UTF-8"},
    };
    for (const auto& c : cases) {
        const std::string file = std::string(c.name) + ".tsv";
        // The text is passed in memory, and the file name is what the messages begin with.
        const std::string message = errorOf([&] { Vastrel::TableSource::Check(c.name, c.text, file); });
        if (c.error.empty())
            EXPECT_EQ(message, "<no error>") << c.text;
        else
            EXPECT_EQ(message.rfind(c.error, 0), 0u) << message;
    }
}
