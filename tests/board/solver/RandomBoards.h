#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "board/content/MatchLevelData.h"
#include "tests/board/model/BoardFixture.h"

namespace solvertest {

/// A seeded layered stage as the shipped levels are built: shrinking layers on alternating
/// half-tile grids, so that each layer covers the one below, with a few gaps, and two to four
/// stacks of three to six below the layers; `types` types, each a whole number of triples.
inline Quorrel::MatchLevelData randomLevel(uint32_t seed, int types) {
    std::mt19937 rng(seed);
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    std::vector<Quorrel::TileCardData> free;
    const int widths[] = {5, 4, 4, 3, 2};
    const int heights[] = {4, 3, 3, 2, 1};
    for (int layer = 0; layer < 5; ++layer)
        for (int y = 0; y < heights[layer]; ++y)
            for (int x = 0; x < widths[layer]; ++x)
                if (chance(85)) free.push_back(boardtest::freeTile(layer, layer + 2 * x, layer + 2 * y, 0));
    std::vector<Quorrel::DownListData> stacks;
    const int stackCount = 2 + int(rng() % 3);
    for (int s = 0; s < stackCount; ++s)
        stacks.push_back(
            boardtest::stack(3 * s, 14, Quorrel::Direction::Down, std::vector<int>(3 + rng() % 4, 0)));
    // Types in triples, dealt in a shuffled order; the one or two tiles left over once the
    // triples are dealt are dropped from the top layers.
    int tiles = int(free.size());
    for (const auto& s : stacks) tiles += int(s.AllTiles.size());
    std::vector<int> deck;
    for (int i = 0; int(deck.size()) + 3 <= tiles; ++i) deck.insert(deck.end(), 3, 1 + i % types);
    std::shuffle(deck.begin(), deck.end(), rng);
    size_t next = 0;
    for (auto& s : stacks)
        for (auto& t : s.AllTiles) t.Type = deck[next++];
    free.resize(deck.size() - next);
    for (auto& t : free) t.Type = deck[next++];
    return boardtest::level(boardtest::stage(free, stacks));
}

}  // namespace solvertest
