#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "board/model/DownTileRule.h"
#include "board/model/DownTileRuleStep.h"
#include "board/model/TileKind.h"
#include "board/model/UpTileRule.h"
#include "tests/board/model/BoardFixture.h"

using boardtest::freeTile;
using boardtest::stack;
using Quorrel::BoardTile;
using Quorrel::Direction;
using Quorrel::DownTileRuleStep;
using Quorrel::LevelBoard;

namespace {

/// Two stacks hiding ten types: A = [0, 1, 2, 3, 4, 20] (tapping 20 uncovers the 4) and
/// B = [5, 6, 7, 8, 9, 21]. With nothing of theirs in sight the ten hidden types tie, so the
/// ranking is their order in the stacks, 0 to 9.
struct StackRuleBoard : ::testing::Test {
    boardtest::RecordingHost host;
    LevelBoard board{host};

    void SetUp() override { board.RunTileRules = true; }

    void begin(std::vector<int> a = {0, 1, 2, 3, 4, 20}, std::vector<Quorrel::TileCardData> free = {},
               std::vector<int> b = {5, 6, 7, 8, 9, 21}) {
        auto s = boardtest::stage(free, {stack(0, 0, Direction::Up, a), stack(8, 0, Direction::Up, b)});
        board.Begin(boardtest::level(s));
    }
    BoardTile* stackTile(int x, int position) {
        for (BoardTile* t : board.board.DownTiles)
            if (t->X == x && t->Layer == position) return t;
        return nullptr;
    }
    /// Taps the top of stack A and gives the type that the tile it uncovers then carries.
    int tapA(float difficulty, bool isAdjust = true) {
        board.IsAdjust = isAdjust;
        board.Difficulty = difficulty;
        BoardTile* top = nullptr;
        for (BoardTile* t : board.board.DownTiles)
            if (t->X == 0 && t->UpList.empty()) top = t;
        BoardTile* beneath = top->DownList.back();
        EXPECT_TRUE(board.OnSelectCard(*top));
        return beneath->Type;
    }
    /// The types on the board and in the tray, sorted.
    std::vector<int> allTypes() const {
        std::vector<int> types;
        for (const BoardTile* t : board.board.AllMatchTiles) types.push_back(t->Type);
        for (const BoardTile* t : board.tray.MatchTileList) types.push_back(t->Type);
        std::sort(types.begin(), types.end());
        return types;
    }
};

TEST_F(StackRuleBoard, DifficultyPicksAlongTheRanking) {
    struct Case {
        const char* what;
        float difficulty;
        std::vector<Quorrel::TileCardData> free;
        int expected;
    };
    const Case cases[] = {
        {"below 0: the easiest", -0.5f, {}, 0},
        {"0", 0.f, {}, 0},
        {"1 or more: the hardest", 1.f, {}, 9},
        {"far above 1", 7.f, {}, 9},
        // 10 × (0.5f + 0.2f) is 7 in single precision and 6.99999988 in double.
        {"a base of 0.5 two steps up", 0.5f + 0.1f * 2, {}, 7},
        {"two free 9s make 9 the easiest", 0.f, {freeTile(0, 0, 6, 9), freeTile(0, 2, 6, 9)}, 9},
        {"the rest keep their order behind it", 1.f, {freeTile(0, 0, 6, 9), freeTile(0, 2, 6, 9)}, 8},
        {"one free 8 ranks second",
         0.15f,
         {freeTile(0, 0, 6, 9), freeTile(0, 2, 6, 9), freeTile(0, 4, 6, 8)},
         8},
    };
    for (const Case& c : cases) {
        board.Clear();
        begin({0, 1, 2, 3, 4, 20}, c.free);
        EXPECT_EQ(tapA(c.difficulty), c.expected) << c.what;
    }
}

TEST_F(StackRuleBoard, ATripleTheTapCompletesCountsAsAbsentFromTheTray) {
    begin({0, 1, 2, 3, 4, 20}, {freeTile(0, 0, 6, 20), freeTile(0, 2, 6, 20)}, {5, 6, 7, 8, 20, 21});
    board.OnSelectCard(*boardtest::at(board, 0, 6));
    board.OnSelectCard(*boardtest::at(board, 2, 6));
    // Were the three 20s still counted, the hidden 20 would need no tap at all and rank first.
    EXPECT_EQ(tapA(0.f), 0);
}

TEST_F(StackRuleBoard, TheSwapKeepsTheSetOfTypesAndTakesThePartnerFromAnyStack) {
    begin();
    const auto before = allTypes();
    ASSERT_EQ(tapA(0.5f + 0.1f * 2), 7);
    EXPECT_EQ(stackTile(8, 2)->Type, 4) << "the first hidden 7, in stack B, took the 4";
    EXPECT_EQ(allTypes(), before);
}

TEST_F(StackRuleBoard, NothingChangesWithoutAdjustOrWithOneCandidate) {
    begin();
    EXPECT_EQ(tapA(0.f, /*isAdjust=*/false), 4);
    EXPECT_EQ(stackTile(0, 0)->Type, 0);

    board.Clear();
    begin({4, 4, 20}, {}, {4, 21});
    EXPECT_EQ(tapA(0.f), 4) << "only 4 is hidden";
    EXPECT_EQ(tapA(1.f), 4);
}

TEST_F(StackRuleBoard, TheGoldenStepTravelsWithItsType) {
    begin({0, 1, 2, 3, 4, 20}, {}, {5, 6, 7, 8, Quorrel::TileKind::goldenType, 21});
    BoardTile* golden = stackTile(8, 4);
    ASSERT_EQ(golden->goldenStep, Quorrel::TileKind::goldenStepMax);
    BoardTile* beneath = stackTile(0, 4);
    EXPECT_EQ(tapA(1.f), Quorrel::TileKind::goldenType);
    EXPECT_EQ(beneath->goldenStep, Quorrel::TileKind::goldenStepMax);
    EXPECT_EQ(golden->Type, 4);
    EXPECT_EQ(golden->goldenStep, 0);
}

// The first tap on a stack leaves all twelve stack tiles on the board: a rate of 0, so the
// difficulty moves down by 0.2; were the rate unknown it would move up.
TEST_F(StackRuleBoard, HalfAdjustReadsTheBoardsOwnStackProgress) {
    begin();
    board.IsAdjustHalf = true;
    EXPECT_EQ(tapA(1.f), 8);
}

TEST_F(StackRuleBoard, TheAutoPlayersPickRunsTheRule) {
    begin();
    board.IsAdjust = true;
    board.Difficulty = 0.f;
    BoardTile* beneath = stackTile(0, 4);
    board.AI_OnSelectCard(*stackTile(0, 5));
    EXPECT_EQ(beneath->Type, 0);
}

TEST(StackRuleDifficulty, HalfAdjustFollowsTheStacksGone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        bool half;
        float rate;
        float expected;
    };
    const Case cases[] = {
        {false, 0.9f, 0.6f},
        {true, 0.5f, 0.6f + 0.2f},
        {true, 0.49f, 0.6f - 0.2f},
        {true, nan, 0.6f + 0.2f},
    };
    boardtest::RecordingHost host;
    LevelBoard board(host);
    board.Difficulty = 0.6f;
    for (const Case& c : cases) {
        board.IsAdjustHalf = c.half;
        EXPECT_EQ(Quorrel::DownTileRule::getDifficulty(board, c.rate), c.expected) << c.half << " " << c.rate;
    }
}

/// Hand-made tiles for the step counts: `tile(type)` uncovered, `cover(t, by)` lays `by` on t.
struct StackRuleSteps : ::testing::Test {
    boardtest::RecordingHost host;
    LevelBoard board{host};
    DownTileRuleStep step{board};
    std::vector<std::unique_ptr<BoardTile>> store;
    BoardTile clicked;

    BoardTile* tile(int type) {
        store.push_back(std::make_unique<BoardTile>());
        store.back()->Type = type;
        return store.back().get();
    }
    static void cover(BoardTile* t, BoardTile* by) {
        t->UpList.push_back(by);
        by->DownList.push_back(t);
    }
    int steps(int type) {
        step.clickTile = &clicked;
        return step.CalcRemoveStepNumByType(type);
    }
};

TEST_F(StackRuleSteps, ReachableTilesCountOnlyWhatIsStillNeeded) {
    step.upTiles = {tile(1), tile(1), tile(1), tile(2)};
    step.barTiles = {tile(2)};
    EXPECT_EQ(steps(1), 2) << "three in sight, two needed";
    EXPECT_EQ(steps(2), 1) << "one in the tray, one in sight";
    step.upTiles = {};
    clicked.Type = 2;
    step.downTiles = {&clicked};
    EXPECT_EQ(steps(2), 0) << "the tapped tile is not in reach, and nothing is hidden";
    step.downTiles = {&clicked, tile(2)};
    EXPECT_EQ(steps(2), 1);
}

TEST_F(StackRuleSteps, CoveredTilesAddTheirCoverClosureOnce) {
    BoardTile* a = tile(1);
    BoardTile* b = tile(1);
    BoardTile* top = tile(5);
    BoardTile* mid = tile(6);
    cover(a, mid);
    cover(mid, top);
    cover(b, top);
    step.upTiles = {a, b, mid, top};
    // b's closure {b, top} first (cost 2), then a's {a, mid, top} adds only a and mid.
    EXPECT_EQ(steps(1), 4);
}

TEST_F(StackRuleSteps, ADeeperTakeOutTileSortsByDepthButAddsOnlyItsClosure) {
    BoardTile* deep = tile(1);
    BoardTile* above = tile(7);
    BoardTile* last = tile(8);
    cover(deep, above);
    cover(above, last);
    step.magnetTiles = {{deep, above, last}};
    BoardTile* covered = tile(1);
    BoardTile* cap = tile(9);
    cover(covered, cap);
    step.upTiles = {covered, cap};
    // The covered free tile costs 2, the take-out tile 3 (its depth): the free one comes
    // first; each adds its own closure, 2 + 3.
    EXPECT_EQ(steps(1), 5);
}

TEST_F(StackRuleSteps, WhenTilesRunOutTheHiddenShareIsEstimatedInSinglePrecision) {
    step.hiddenTiles = {tile(3), tile(3), tile(3), tile(4), tile(4), tile(4), tile(4)};
    step.upTiles = {tile(3)};
    // One in sight, one more missing: 1 + round(7 / 3 × 1) = 1 + 2.
    EXPECT_EQ(steps(3), 3);
    // Nothing in sight: round(7 / 3 × 2) = round(4.67) = 5.
    EXPECT_EQ(steps(4), 5);
}

TEST_F(StackRuleBoard, AFreeTapFindsTheTilesItBringsIntoView) {
    begin({0, 1, 20}, {freeTile(0, 0, 6, 30), freeTile(1, 0, 6, 31), freeTile(1, 1, 6, 32)});
    BoardTile* bottom = boardtest::at(board, 0, 6, 0);
    Quorrel::UpTileRule rule(board);
    rule.Execute(*boardtest::at(board, 0, 6, 1));
    EXPECT_EQ(rule.revealed, std::vector<BoardTile*>{bottom}) << "the other tile hides only half of it";
    rule.Execute(*boardtest::at(board, 1, 6, 1));
    EXPECT_TRUE(rule.revealed.empty()) << "the tile on top still hides all of it";
    EXPECT_EQ(bottom->Type, 30) << "finds, changes nothing";
}

}  // namespace
