/*
 * Pins the card order generators to known results. GenCardGroupOrder yields a sequence of group
 * numbers, and GenCardOrder turns such a sequence into tab-separated lines of number, group, place
 * and card, and writes them to a file under the LGHelp data path. The tests go from the weights to
 * the sequence, then to the lines and the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "tools/GenCardGroupOrder.h"
#include "tools/GenCardOrder.h"
#include "tools/LGHelp.h"

using Quorrel::GenCardGroupOrder;
using Quorrel::GenCardOrder;

namespace {

// Twelve 1s, five 2s and three 3s. The last entry is the twelfth 1, which is where a run limited
// to one group stops.
const std::vector<int32_t> kFirst20 = {1, 1, 2, 1, 3, 1, 2, 1, 1, 1, 2, 3, 1, 1, 2, 1, 1, 3, 2, 1};

std::vector<int32_t> order(int maxGroup) {
    GenCardGroupOrder o;
    o.MaxCardGroupId = maxGroup;
    return o.Gen();
}

}  // namespace

TEST(CardOrder, WeightsFollowTheirClosedForm) {
    GenCardGroupOrder o;
    ASSERT_EQ(o.CardValues.size(), 108u);
    std::vector<int> byWeight(108), byForm(108);
    for (int i = 0; i < 108; ++i) byWeight[size_t(i)] = byForm[size_t(i)] = i;
    // The weights are compared by the order they give and not by value: the largest weight must
    // belong to the smallest form value.
    std::sort(byWeight.begin(), byWeight.end(),
              [&](int a, int b) { return o.CardValues[size_t(a)] > o.CardValues[size_t(b)]; });
    // Card 0 gives 37, card 9 gives 2 * 37 = 74 and card 1 gives 87, so the order begins 0, 9, 1.
    // No two cards share a form value, so the sort has one possible result.
    auto form = [](int i) { return (i / 9 + 1) * (37 + 50 * (i % 9)); };
    std::sort(byForm.begin(), byForm.end(), [&](int a, int b) { return form(a) < form(b); });
    EXPECT_EQ(byWeight, byForm);
}

TEST(CardOrder, DefaultRunTakes73CardsWindowByWindow) {
    const auto seq = order(5);
    ASSERT_EQ(seq.size(), 73u);
    EXPECT_TRUE(std::equal(kFirst20.begin(), kFirst20.end(), seq.begin()));
    EXPECT_EQ(seq[20], 4);
    EXPECT_EQ(seq[21], 5);
    // The first five groups give all 12 of their cards, 60 together, and 13 more come from groups
    // 6 to 11 before the run ends, which makes 73.
    const int counts[] = {12, 12, 12, 12, 12, 5, 3, 2, 1, 1, 1};
    for (int g = 1; g <= 11; ++g)
        EXPECT_EQ(std::count(seq.begin(), seq.end(), g), counts[g - 1]) << "group " << g;
}

TEST(CardOrder, OneGroupStopsWhenItsCardsAreOut) {
    EXPECT_EQ(order(1), kFirst20);
    GenCardOrder gen;
    // With begin and end equal, only group 1 maps to a real card group. Its cards are numbered 50
    // * 100 plus an index, and lines of the other groups carry zeros.
    gen.BeginCardGroupId = gen.EndCardGroupId = 50;
    std::istringstream lines(gen.Lines(kFirst20));
    std::string line;
    int n = 0, place = 0;
    while (std::getline(lines, line)) {
        ++n;
        int no, group, at, card;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%d\t%d\t%d", &no, &group, &at, &card), 4) << line;
        EXPECT_EQ(no, n);
        if (group == 1) {
            EXPECT_EQ(at, place++);
            EXPECT_EQ(card / 100, 50);
        } else {
            EXPECT_EQ(at, 0);
            EXPECT_EQ(card, 0);
        }
    }
    EXPECT_EQ(n, 20);
    EXPECT_EQ(place, 12);
}

TEST(CardOrder, EveryCardOnceAndRunsAreByteIdentical) {
    const auto folder = std::filesystem::temp_directory_path() / ("cardorder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The data path is shared by the process, so it is set back to empty at the end, before the
    // folder is deleted.
    Quorrel::LGHelp::SetDataPath(folder);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    GenCardOrder gen;
    const std::string first = read(gen.Gen());
    const std::string second = read(gen.Gen());
    EXPECT_EQ(first, second);
    EXPECT_NE(first.substr(0, 3), "\xEF\xBB\xBF");
    std::istringstream lines(first);
    std::string line;
    std::multiset<int> cards;
    while (std::getline(lines, line)) {
        int no, group, at, card;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%d\t%d\t%d", &no, &group, &at, &card), 4);
        // Lines with card 0 name no card. The multiset keeps repeats, so a card dealt twice would
        // show in its count.
        if (card) cards.insert(card);
    }
    EXPECT_EQ(cards.size(), 60u);
    for (int g = 102; g <= 106; ++g)
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(cards.count(g * 100 + i), 1u) << g * 100 + i;

    gen.BeginCardGroupId = 107;
    // The file of the earlier runs has to go first, or the last check could not tell that the
    // refused run wrote nothing.
    std::filesystem::remove(folder / "GenCardOrder.csv");
    EXPECT_THROW(gen.Gen(), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(folder / "GenCardOrder.csv"));
    Quorrel::LGHelp::SetDataPath({});
    std::filesystem::remove_all(folder);
}
