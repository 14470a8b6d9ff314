/*
 * Checks that equal seeds give equal draws and that range() excludes its upper bound, so range(0,
 * 7) yields 0 to 6.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SeededRunsRepeatAndStayInRange) {
    UnseededRandom::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(UnseededRandom::range(0, 7));
    UnseededRandom::seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(UnseededRandom::range(0, 7));
    EXPECT_EQ(a, b);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 7);
    EXPECT_EQ(UnseededRandom::range(3, 3), 3) << "an empty range gives its start";
}
