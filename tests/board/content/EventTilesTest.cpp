#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/content/LevelStep.h"
#include "foundation/core/Random.h"
#include "tests/board/content/ListTypePool.h"

using boardtest::ListTypePool;
using Quorrel::LevelStep;

namespace {

/// With the identity pool the k-th label read becomes type k - 1.
LevelStep stage(const std::string& text) {
    ListTypePool pool;
    for (int id = 1; id <= 40; ++id) pool.pool.push_back(id);
    LevelStep step;
    step.SetValue(text, 1, pool);
    return step;
}

int pickOfTwo(int seed) {
    return Vastrel::Random(seed).Range(0, 1);
}

}  // namespace

TEST(EventTiles, GoldenTakesOnlyTypesWithAtMostThreeExposed) {
    // Type 0: three open tiles on layer 0 and a fourth under a layer-1 tile; type 1 on top.
    for (int seed : {1, 9, 10}) {
        LevelStep step = stage("0^0^0^1&0^20^0^1&0^40^0^1&0^60^20^1&1^61^30^2&1^80^40^2&1^90^50^2");
        const int golden = pickOfTwo(seed);
        step.spawnGoldenTile(seed);
        EXPECT_EQ(step.countType(256), golden == 0 ? 4 : 3) << seed;
        EXPECT_EQ(step.tileTypeList, (std::vector<int>{1 - golden, 256})) << seed;
    }
    // Four open tiles bar type 0 whatever the seed.
    for (int seed : {1, 2, 3, 4, 5}) {
        LevelStep step = stage("0^0^0^1&0^20^0^1&0^40^0^1&0^60^0^1&0^0^20^2&0^20^20^2&0^40^20^2");
        step.spawnGoldenTile(seed);
        EXPECT_EQ(step.tileTypeList, (std::vector<int>{0, 256})) << seed;
        EXPECT_EQ(step.countType(0), 4);
    }
}

TEST(EventTiles, CoverIsAnyHigherTileInTheColumnOrRowBand) {
    // The layer-1 row at Y 1 lies far off in X, yet within 1 in Y of three type-0 tiles: they
    // count as covered, so type 0 (one open tile) may turn golden while type 1 (four open) not.
    LevelStep step = stage("0^0^0^1&0^10^2^1&0^30^0^1&0^50^50^1&1^100^1^2&1^104^1^2&1^108^1^2&1^112^1^2");
    step.spawnGoldenTile(5);
    EXPECT_EQ(step.countType(256), 4);
    EXPECT_EQ(step.tileTypeList, (std::vector<int>{1, 256}));
}

TEST(EventTiles, StackTopCountsAsExposed) {
    // Three open free tiles plus a stack top bar type 0; type 1 has one top open.
    LevelStep step = stage("0^0^0^1&0^20^0^1&0^40^0^1|60^0^1%1%1^1&70^0^2%2%2^1");
    step.spawnGoldenTile(3);
    EXPECT_EQ(step.countType(0), 6);
    EXPECT_EQ(step.countType(256), 3);
}

TEST(EventTiles, CollectSkipsNewestTierHighTypesAndGolden) {
    ListTypePool pool;
    pool.fixed = {2};  // tile id 2, type 1: the newest tier
    for (int seed : {2, 7, 8}) {
        LevelStep step = stage("0^0^0^1&0^2^0^1&0^4^0^1&0^0^2^2&0^2^2^2&0^4^2^2&0^0^4^3&0^2^4^3&0^4^4^3");
        const int collect = pickOfTwo(seed) == 0 ? 0 : 2;
        step.spawnCollectTile(seed, 11, pool);
        EXPECT_EQ(step.countType(collect), 0) << seed;
        EXPECT_EQ(step.countType(257), 3) << seed;
        EXPECT_EQ(step.countType(1), 3) << "the newest tier never turns collect";
        EXPECT_EQ(step.tileTypeList.back(), 257);
    }

    // Only a type above 27, a fixed one and a golden one: nothing to take.
    LevelStep step;
    step.UpList.push_back({0, {{0, 0, 0, 28}, {0, 2, 0, 1}, {0, 4, 0, 256}}});
    step.tileTypeList = {28, 1, 256};
    step.spawnCollectTile(1, 1, pool);
    EXPECT_EQ(step.tileTypeList, (std::vector<int>{28, 1, 256}));
    EXPECT_EQ(step.countType(257), 0);

    LevelStep empty;
    empty.spawnGoldenTile(1);
    empty.spawnCollectTile(1, 1, pool);
    EXPECT_TRUE(empty.tileTypeList.empty());
}
