#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/solver/AISolver.h"
#include "tests/board/model/BoardFixture.h"
#include "tests/board/solver/PlainSolver.h"
#include "tests/board/solver/RandomBoards.h"

namespace {

/// The tile ids a level's decisions chose, in order, played with the fast solver; with `plain`
/// every decision is checked against the plain search first.
std::vector<int> playDecisions(const Quorrel::MatchLevelData& level, int expected, bool plain) {
    boardtest::RecordingHost host;
    Quorrel::LevelBoard board(host);
    board.Begin(level);
    std::vector<int> chosen;
    while (host.finishes.empty() && host.outOfSpace == 0) {
        Quorrel::AISolver solver(board);
        const auto tile = solver.Solve(expected);
        if (plain) {
            solvertest::PlainSolver reference(board);
            Quorrel::BoardTile* want = reference.Solve(expected);
            EXPECT_EQ(tile ? tile->MatchTile : nullptr, want) << "decision " << chosen.size();
            if ((tile ? tile->MatchTile : nullptr) != want) break;
        }
        if (!tile) break;
        chosen.push_back(tile->MatchTile->id);
        if (!board.AI_OnSelectCard(*tile->MatchTile)) break;
    }
    return chosen;
}

TEST(AISolverAgreesWithPlainSearch, EveryDecisionOnSeededBoards) {
    // Boards of 20 types hold few triples within reach, so many of their searches run to the
    // full depth; these seeds keep the plain search within seconds in a sanitizer build.
    struct Boards {
        int types;
        std::vector<uint32_t> seeds;
    };
    for (const Boards& b : {Boards{11, {101, 102, 105, 107}}, Boards{20, {501, 506, 507}}})
        for (uint32_t seed : b.seeds)
            for (int expected : {5, 6}) {
                SCOPED_TRACE(testing::Message()
                             << b.types << " types, seed " << seed << ", target " << expected);
                EXPECT_GT(playDecisions(solvertest::randomLevel(seed, b.types), expected, true).size(), 0u);
            }
}

TEST(SolverThreads, EightThreadsDecideAsOne) {
    std::vector<Quorrel::MatchLevelData> levels;
    for (uint32_t seed : {101u, 102u, 103u, 105u, 107u, 501u, 506u, 507u})
        levels.push_back(solvertest::randomLevel(seed, seed < 500 ? 11 : 20));
    std::vector<std::vector<int>> sequential;
    for (const auto& level : levels) sequential.push_back(playDecisions(level, 6, false));

    std::vector<std::vector<int>> parallel(levels.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < levels.size(); i += 8) parallel[i] = playDecisions(levels[i], 6, false);
        });
    for (auto& th : threads) th.join();
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(parallel[i], sequential[i]) << "board " << i;
}

}  // namespace
