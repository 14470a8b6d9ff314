#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/solver/AISolver.h"
#include "tests/board/model/BoardFixture.h"

namespace {

using boardtest::freeTile;
using boardtest::stack;
using boardtest::stage;
using Quorrel::Direction;
using Quorrel::TilePos;

/// A board of one stage whose first `trayTaps` free tiles (in board order) are tapped into the
/// tray before the solver looks.
struct SolverBoard {
    boardtest::RecordingHost host;
    Quorrel::LevelBoard board{host};

    SolverBoard(const Quorrel::LevelStep& step, int trayTaps) {
        board.Begin(boardtest::level(step));
        for (int i = 0; i < trayTaps; ++i) {
            Quorrel::BoardTile* t = board.board.UpTiles.front();
            EXPECT_TRUE(board.AI_OnSelectCard(*t));
        }
    }
    std::optional<Quorrel::AIMatchTileWrap> solve(int expected = 6) {
        Quorrel::AISolver solver(board);
        return solver.Solve(expected);
    }
};

/// Free tiles of these types side by side on layer 0, starting at x.
std::vector<Quorrel::TileCardData> row(const std::vector<int>& types, int x = 0, int y = 0) {
    std::vector<Quorrel::TileCardData> out;
    for (size_t i = 0; i < types.size(); ++i) out.push_back(freeTile(0, x + 2 * int(i), y, types[i]));
    return out;
}

std::vector<Quorrel::TileCardData> join(std::vector<Quorrel::TileCardData> a,
                                        const std::vector<Quorrel::TileCardData>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(AISolver, EmptyStageIsFinishedAndHasNoTap) {
    SolverBoard b(stage({}), 0);
    Quorrel::AISolver solver(b.board);
    EXPECT_TRUE(solver.IsFinish());
    EXPECT_FALSE(b.solve().has_value());
}

TEST(AISolver, FullTrayWithoutOneTapTripleGivesUp) {
    // The tray holds 1 1 2 2 3 3; the board offers only 4s.
    SolverBoard b(stage(row({1, 1, 2, 2, 3, 3, 4, 4, 4})), 6);
    ASSERT_EQ(b.board.tray.MatchTileList.size(), 6u);
    EXPECT_FALSE(b.solve().has_value());
}

TEST(AISolver, SeventhTileMayCompleteATriple) {
    SolverBoard b(stage(row({1, 1, 2, 2, 3, 3, 4, 2, 4})), 6);
    const auto tile = b.solve();
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->MatchTile->Type, 2);
    EXPECT_EQ(tile->TilePos, TilePos::Up);
}

TEST(AISolver, NoReachableTripleFallsBackToACoveringStackTile) {
    // Tray 1 2 3 4 5: two taps left, and nothing on the board pairs with the tray.
    auto step = stage(row({1, 2, 3, 4, 5, 6, 7}), {stack(0, 8, Direction::Down, {8, 9})});
    SolverBoard b(step, 5);
    const auto tile = b.solve();
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->TilePos, TilePos::Down);
    EXPECT_EQ(tile->MatchTile->Type, 9);
}

TEST(AISolver, EarlyTripleWaitsForAStackTileThatCoversAnother) {
    const auto ones = row({1, 1, 1});
    SolverBoard covering(stage(ones, {stack(0, 8, Direction::Down, {2, 3})}), 0);
    const auto fallback = covering.solve(6);
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->TilePos, TilePos::Down);
    EXPECT_EQ(fallback->MatchTile->Type, 3);

    // A target already met takes the sequence's first tap.
    const auto met = covering.solve(3);
    ASSERT_TRUE(met.has_value());
    EXPECT_EQ(met->MatchTile->Type, 1);

    // A stack of one tile covers nothing: the first tap stands.
    SolverBoard flat(stage(ones, {stack(0, 8, Direction::Down, {2})}), 0);
    const auto first = flat.solve(6);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->TilePos, TilePos::Up);
    EXPECT_EQ(first->MatchTile->Type, 1);
}

TEST(AISolver, OfEqualLengthsTheFirstWhoseFirstTapBelongsToItsTripleStays) {
    // Tray 1 1 2. X (type 3, layer 1) covers a 1: X then the 1 is found first, but X is not
    // of its triple; b then c (both 2s) replaces it; c then b, found later, does not.
    auto step = stage(join(row({1, 1, 2}), {freeTile(0, 0, 4, 1), freeTile(1, 0, 4, 3), freeTile(0, 4, 4, 2),
                                            freeTile(0, 8, 4, 2)}));
    SolverBoard b(step, 3);
    Quorrel::AISolver solver(b.board);
    const auto tile = solver.Solve(6);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(solver.bestSolution.Step, 2);
    EXPECT_EQ(tile->MatchTile, boardtest::at(b.board, 4, 4));
    ASSERT_EQ(solver.bestSolution.TouchTiles.size(), 2u);
    EXPECT_EQ(solver.bestSolution.TouchTiles[1]->MatchTile, boardtest::at(b.board, 8, 4));
}

TEST(AISolver, TakingAStackTopNeverFreesTheTileBelowInTheSearch) {
    // Tray 1; the stack's two 1s would make a two-tap triple if its top freed its bottom.
    auto step =
        stage(join({freeTile(0, 0, 0, 1)}, row({2, 2, 2}, 0, 4)), {stack(0, 8, Direction::Down, {1, 1})});
    SolverBoard b(step, 1);
    Quorrel::AISolver solver(b.board);
    const auto tile = solver.Solve(1);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(solver.bestSolution.Step, 3);
    EXPECT_EQ(tile->MatchTile->Type, 2);
    EXPECT_EQ(tile->TilePos, TilePos::Up);
}

TEST(AISolver, FallbackTieGoesToTheFirstCandidateAfterTheSearch) {
    // Tray 1 2 3 4 5; two stacks alike on every key: the first stack's top wins.
    auto step = stage(row({1, 2, 3, 4, 5}),
                      {stack(0, 8, Direction::Down, {6, 7}), stack(4, 8, Direction::Down, {8, 9})});
    SolverBoard b(step, 5);
    Quorrel::AISolver solver(b.board);
    const auto tile = solver.Solve(6);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->MatchTile->Type, 7);
    // The search left every entry back in its list, unmarked.
    EXPECT_EQ(solver.upTiles.size() + solver.downTiles.size() + solver.barTiles.size(), 9u);
    for (auto* list : {&solver.upTiles, &solver.downTiles, &solver.barTiles})
        for (const auto* e : *list) EXPECT_FALSE(e->IsSelected);
}

TEST(AISolver, TraysCompleteTriplesAreLeftOutOfTheSnapshot) {
    // Three 1s still vanishing in the tray take no slot: 2 2 and a free 2 make the triple.
    SolverBoard b(stage(row({2, 2, 2})), 2);
    Quorrel::BoardTile* a = &b.board.CreateTile();
    Quorrel::BoardTile* c = &b.board.CreateTile();
    Quorrel::BoardTile* d = &b.board.CreateTile();
    for (auto* t : {a, c, d}) {
        t->Type = 1;
        b.board.tray.MatchTileList.push_back(t);
    }
    Quorrel::AISolver solver(b.board);
    const auto tile = solver.Solve(6);
    EXPECT_EQ(solver.barTiles.size(), 2u);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->MatchTile->Type, 2);
}

TEST(AISolver, NodeBudgetAnswersTheBestSoFarAndSaysSo) {
    SolverBoard b(stage(row({1, 2, 3, 4, 5, 6, 7, 8, 1, 1})), 0);
    Quorrel::AISolver unbounded(b.board);
    ASSERT_TRUE(unbounded.Solve(6).has_value());
    EXPECT_FALSE(unbounded.BudgetEnded());
    Quorrel::AISolver bounded(b.board);
    bounded.nodeBudget = 10;
    bounded.Solve(6);
    EXPECT_TRUE(bounded.BudgetEnded());
    EXPECT_LE(bounded.Nodes(), 10);
}

}  // namespace
