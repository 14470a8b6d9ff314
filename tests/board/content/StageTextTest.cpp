/*
 * Checks the text side of stages: parsing numbers, cutting text into pieces, and writing tiles
 * back as stage text. The last test joins writer and reader, since written text has to give the
 * same board when read again even though its order and type numbers may change.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/content/StageText.h"
#include "tests/board/content/ListTypePool.h"

using boardtest::ListTypePool;
using Quorrel::Direction;
using Quorrel::LevelStep;
using Quorrel::TileCardData;
using Quorrel::WriteStageText;

TEST(StageText, ParseIntIsStrict) {
    // One sign and surrounding blanks are allowed and the full int range is usable, but nothing
    // may be left over after the digits. Failure is an empty optional, so it cannot be mistaken
    // for a real 0.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"\t0\r", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"007", 7},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x1F", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Quorrel::StageText::ParseInt(text), expected) << text;
}

TEST(StageText, CutKeepsEmptyPieces) {
    EXPECT_EQ(Quorrel::StageText::Cut("", '&').size(), 1u);
    // Three separators make four pieces, including the empty one at the end; skipping empty items
    // is left to the caller.
    EXPECT_EQ(Quorrel::StageText::Cut("a&&b&", '&'), (std::vector<std::string_view>{"a", "", "b", ""}));
}

TEST(StageText, WriterSortsStablyAndGroupsStacksByPlace) {
    const std::vector<TileCardData> freeTiles = {
        {1, 0, 0, 5}, {0, 4, 2, 6}, {0, 2, 2, 7}, {0, 9, 0, 8}, {0, 2, 2, 1},
    };
    // Two places: (6, 4) fanning up and (0, 0) fanning right, given top first and mixed.
    const std::vector<TileCardData> stackTiles = {
        {1, 6, 4, 11, Direction::Up},    {0, 0, 0, 12, Direction::Right}, {0, 6, 4, 13, Direction::Up},
        {1, 0, 0, 14, Direction::Right}, {2, 6, 4, 15, Direction::Up},
    };
    // Tiles sort by layer, then Y, then X, so X 9 at Y 0 comes before X 2 at Y 2. Types 7 and 1
    // share one place and keep their given order. Each stack is written bottom first: layers 0, 1,
    // 2 at 6,4 give 13%11%15.
    EXPECT_EQ(WriteStageText(freeTiles, stackTiles),
              "0^9^0^8&0^2^2^7&0^2^2^1&0^4^2^6&1^0^0^5|0^0^12%14^3&6^4^13%11%15^0")
        << "places go by their first sorted tile: both bottoms on layer 0, Y decides";
    // The bar is written only when there are stacks, so free tiles alone end without one and no
    // tiles at all give empty text.
    EXPECT_EQ(WriteStageText(freeTiles, {}), "0^9^0^8&0^2^2^7&0^2^2^1&0^4^2^6&1^0^0^5");
    EXPECT_EQ(WriteStageText({}, {{0, 2, 2, 3, Direction::Down}}), "|2^2^3^1");
    EXPECT_EQ(WriteStageText({}, {}), "");
}

TEST(StageText, WrittenStageReadsBackTheSameShape) {
    ListTypePool pool;
    pool.pool = {2, 4, 6, 8, 10, 12};
    const std::string text =
        "2^1^1^5&0^0^0^9&0^2^0^5&1^1^0^9&0^4^0^3&0^0^4^3|8^2^3%9%7^1&12^0^7%7%5^2&4^8^3%9^0";
    LevelStep first;
    first.SetValue(text, 5, pool);
    LevelStep again;
    // Writing reorders the tiles, so types are handed out afresh: the tile at 0,0 has type 3 at
    // first but leads the new text and reads back as type 1.
    again.SetValue(WriteStageText(first), 5, pool);

    ASSERT_EQ(again.UpList.size(), first.UpList.size());
    // Equal types stay equal and different ones different: the pairing is one to one.
    std::map<int, int> pairing;
    // Needed as well as pairing, which alone would let two types merge into one unnoticed.
    std::map<int, int> reverse;
    auto samePartition = [&](const TileCardData& a, const TileCardData& b) {
        // emplace leaves an existing entry alone and returns it, so a type seen before is compared
        // with its first partner.
        EXPECT_EQ(pairing.emplace(a.Type, b.Type).first->second, b.Type);
        EXPECT_EQ(reverse.emplace(b.Type, a.Type).first->second, a.Type);
    };
    for (size_t l = 0; l < first.UpList.size(); ++l) {
        EXPECT_EQ(again.UpList[l].ID, static_cast<int>(l));
        // Takes a copy, so sorting does not disturb the steps. The first text lists its tiles in
        // mixed order, the written one by place.
        auto byPlace = [](std::vector<TileCardData> tiles) {
            std::sort(tiles.begin(), tiles.end(),
                      [](auto& a, auto& b) { return std::tie(a.Y, a.X) < std::tie(b.Y, b.X); });
            return tiles;
        };
        const auto a = byPlace(first.UpList[l].AllTiles);
        const auto b = byPlace(again.UpList[l].AllTiles);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(std::tie(a[i].Layer, a[i].X, a[i].Y), std::tie(b[i].Layer, b[i].X, b[i].Y));
            samePartition(a[i], b[i]);
        }
    }
    // Stacks come back ordered by their place (Y, then X).
    ASSERT_EQ(again.DownList.size(), 3u);
    // Maps written order to original order: the stacks stand at 8,2, then 12,0, then 4,8, and by Y
    // the second comes first.
    const int order[] = {1, 0, 2};
    for (size_t s = 0; s < 3; ++s) {
        const auto& a = first.DownList[static_cast<size_t>(order[s])];
        const auto& b = again.DownList[s];
        EXPECT_EQ(std::tie(a.X, a.Y, a.Blocks, a.Direction), std::tie(b.X, b.Y, b.Blocks, b.Direction));
        for (size_t i = 0; i < a.AllTiles.size(); ++i) samePartition(a.AllTiles[i], b.AllTiles[i]);
    }
    EXPECT_EQ(again.tileTypeList.size(), first.tileTypeList.size());
}
