/*
 * Pins the seeded generator and the list helpers to known results. Random keeps its state in Seed,
 * and Range and Shuffle draw from it, so both the values and the number of draws must stay the
 * same for a seed to reproduce its sequence. The weighted picks and the ListExtension helpers are
 * checked by properties where chance is involved, and by exact lists elsewhere.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "foundation/core/ListExtension.h"
#include "foundation/core/Random.h"
#include "foundation/core/RandomHelper.h"

using Vastrel::Random;

TEST(RandomVectors, SeedSequencesAreBitExact) {
    struct Case {
        int seed;
        std::vector<double> seeds;
    };
    // A negative start seed still leads to a positive Seed.
    const Case cases[] = {
        {0, {49297, 165494, 127551, 172348, 191165}},
        {-100000, {196623}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        for (double expected : c.seeds) {
            const double value = r.rnd();
            // Exact comparison of doubles is right here: Seed holds whole numbers and the value is
            // Seed / 233280, the same division as in the next check.
            EXPECT_EQ(r.Seed, expected) << "seed " << c.seed;
            EXPECT_EQ(value, expected / 233280.0);
        }
    }
}

TEST(RandomVectors, RangeAndShuffleFollowTheSequence) {
    Random r(0);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(r.Range(0, 9));
    // Both bounds are included, so the width is 10. The first value is 49297 / 233280 = 0.211,
    // which gives 2; the second is 165494 / 233280 = 0.709, which gives 7.
    EXPECT_EQ(got, (std::vector<int>{2, 7, 5, 7, 8, 0, 3, 8}));

    Random s(1);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    s.Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{3, 5, 2, 8, 4, 6, 1, 7}));
}

TEST(RandomVectors, ConsumptionEdgeCases) {
    struct Case {
        const char* name;
        size_t listSize;  // values a shuffle of this size must consume
    };
    const Case cases[] = {{"empty", 0}, {"one", 1}, {"five", 5}};
    for (const auto& c : cases) {
        Random a(7), b(7);
        std::vector<int> list(c.listSize, 3);
        a.Shuffle(list);
        // A shuffle draws one value per element, even for a single element where nothing can move.
        // Drawing fewer would shift everything taken from the same generator afterwards.
        for (size_t i = 0; i < c.listSize; ++i) b.rnd();
        EXPECT_EQ(a.Seed, b.Seed) << c.name;
    }

    Random fixed(0), reference(0);
    for (int i = 0; i < 4; ++i) {
        // A range with a single possible result still uses up one draw.
        EXPECT_EQ(fixed.Range(5, 5), 5);
        reference.rnd();
        EXPECT_EQ(fixed.Seed, reference.Seed);
    }
}

TEST(RandomVectors, ExtremeRangeNeitherOverflowsNorLeavesTheType) {
    Random r(3);
    for (int i = 0; i < 50; ++i) {
        const int v = r.Range(-5, 5);
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
    }
    // The full int range wraps its width like 32-bit arithmetic; it must not be undefined.
    Random wide(11);
    for (int i = 0; i < 10; ++i) (void)wide.Range(INT32_MIN, INT32_MAX);
}

TEST(RandomVectors, WeightedOrder) {
    using Vastrel::RandomHelper;
    EXPECT_FALSE(RandomHelper::GetRandomList(std::nullopt, 1, 5).has_value());

    const std::vector<int> weights{0, 5, 0, 9};
    struct Case {
        int count;
        bool returnsWeights;
    };
    // A count of zero or above the number of weights hands back the weights themselves; otherwise
    // the result holds indexes into them.
    for (const auto& c : {Case{0, true}, Case{5, true}, Case{4, false}, Case{2, false}}) {
        const auto got = RandomHelper::GetRandomList(weights, c.count, -1);
        ASSERT_TRUE(got.has_value());
        if (c.returnsWeights) {
            EXPECT_EQ(*got, weights) << c.count;
            continue;
        }
        ASSERT_EQ(got->size(), size_t(c.count));
        // Zero weights always come behind the others.
        EXPECT_EQ(std::set<int>(got->begin(), got->begin() + 2), (std::set<int>{1, 3}));
    }
    const auto allZero = RandomHelper::GetRandomList(std::vector<int>{0, 0, 0}, 3, 4);
    // With no positive weight at all, every index can still be picked.
    EXPECT_EQ(std::set<int>(allZero->begin(), allZero->end()), (std::set<int>{0, 1, 2}));
}

TEST(RandomVectors, ListExtension) {
    using Vastrel::ListExtension;
    const std::vector<int> list{1, 2, 3, 4, 5};
    EXPECT_EQ(ListExtension::Slice(list, 0), list);
    EXPECT_EQ(ListExtension::Slice(list, 3), (std::vector<int>{4, 5}));
    // The end is exclusive: from 1 to 3 takes the elements at 1 and 2.
    EXPECT_EQ(ListExtension::Slice(list, 1, 3), (std::vector<int>{2, 3}));
    // A start equal to the size is valid and gives an empty list; one further throws, as does an
    // end before the start.
    EXPECT_TRUE(ListExtension::Slice(list, 5).empty());
    EXPECT_THROW(ListExtension::Slice(list, 6), std::out_of_range);
    EXPECT_THROW(ListExtension::Slice(list, 3, 2), std::out_of_range);

    auto shuffled = list;
    ListExtension::Shuffle(shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));

    const auto picked = ListExtension::GetRandomElements(list, 3);
    EXPECT_EQ(picked.size(), 3u);
    // The source values are distinct, so three different values show that no element was picked
    // twice.
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    // Asking for more than there is gives the whole list's worth, five, and no error.
    EXPECT_EQ(ListExtension::GetRandomElements(list, 9).size(), 5u);

    auto resized = list;
    ListExtension::Resize(resized, 7, 0);
    EXPECT_EQ(resized, (std::vector<int>{1, 2, 3, 4, 5, 0, 0}));
    ListExtension::Resize(resized, 2);
    EXPECT_EQ(resized, (std::vector<int>{1, 2}));
}
