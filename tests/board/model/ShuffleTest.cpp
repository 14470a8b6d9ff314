/*
 * Checks that a shuffle moves types between fixed places and that the board becomes playable again
 * only in a second step. Shuffle leaves the tiles unlinked and untouchable, and
 * LevelBoard::AfterShuffle then rebuilds the cover links from the places. The random source is
 * passed in, so the test chooses the draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::Direction;
using Quorrel::LevelBoard;

TEST(Shuffle, KeepsThePlacesAndTypeCountsAndRelinksAfterItSettles) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    b.Begin(
        level(stage({freeTile(0, 0, 0, 1), freeTile(0, 2, 0, 2), freeTile(1, 1, 0, 3), freeTile(0, 6, 0, 1)},
                    {stack(10, 0, Direction::Right, {4, 5, 6})})));
    // Type is left out on purpose, since it may change place; the order of the list is compared
    // too.
    auto places = [&] {
        std::vector<std::tuple<int, int, int, Direction, float, float>> p;
        for (auto* t : b.board.AllMatchTiles)
            p.emplace_back(t->Layer, t->X, t->Y, t->Direction, t->Location.x, t->Location.y);
        return p;
    };
    auto types = [&] {
        std::multiset<int> s;
        for (auto* t : b.board.AllMatchTiles) s.insert(t->Type);
        return s;
    };
    const auto placesBefore = places();
    const auto typesBefore = types();
    // The remainder keeps each draw within 0 to n - 1, so a 6 drawn with n = 4 becomes 2. The list
    // wraps round, so the number of draws Shuffle makes does not matter.
    std::vector<int> draws = {3, 0, 6, 2, 5, 1, 4};
    size_t next = 0;
    ASSERT_TRUE(b.board.Shuffle([&](int n) { return draws[next++ % draws.size()] % n; }));
    EXPECT_EQ(places(), placesBefore);
    EXPECT_EQ(types(), typesBefore);
    EXPECT_EQ(view.shuffles, 1);
    for (auto* t : b.board.AllMatchTiles) {
        EXPECT_FALSE(t->touchable);
        EXPECT_TRUE(t->UpList.empty());
    }
    b.AfterShuffle();
    // The place at layer 1 covers the two below it again; the stack's top is the only one open.
    EXPECT_FALSE(at(b, 0, 0)->touchable);
    EXPECT_FALSE(at(b, 2, 0)->touchable);
    EXPECT_TRUE(at(b, 1, 0, 1)->touchable);
    EXPECT_TRUE(at(b, 10, 0, 2)->touchable);
    EXPECT_FALSE(at(b, 10, 0, 1)->touchable);
    // Four free tiles and three stack tiles, as loaded: the two lists keep their sizes.
    EXPECT_EQ(b.board.UpTiles.size(), 4u);
    EXPECT_EQ(b.board.DownTiles.size(), 3u);
}

TEST(Shuffle, ABoardOfOneTileIsRefused) {
    RecordingHost host;
    LevelBoard b(host);
    b.Begin(level(row({1})));
    EXPECT_FALSE(b.board.Shuffle([](int) { return 0; }));
}
