#include <gtest/gtest.h>

#include <algorithm>

#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"
#include "tests/board/model/ToolFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;
using Quorrel::Direction;

namespace {

constexpr int A = 0, B = 1, C = 2;

std::vector<int> ids(const std::vector<BoardTile*>& tiles) {
    std::vector<int> out;
    for (auto* t : tiles) out.push_back(t->id);
    return out;
}

}  // namespace

// The tray's largest group wins, the first on a tie; the missing tiles come from the board in
// the order they can be reached, each booked as one step.
TEST(HintTool, CompletesTheTraysLargestGroupFirstOnATie) {
    struct Case {
        std::vector<int> tray, board, after;
        int flown;
    };
    for (const Case& c : {Case{{A, B, B, C}, {A, C, B, B, A}, {A, B, B, B, C}, 1},
                          Case{{A, B, C}, {B, A, C, A, A}, {A, A, A, B, C}, 2}}) {
        ToolRun r(c.tray, c.board);
        r.b.RunTileRules = true;
        engine::Log::clearMemory();
        ASSERT_TRUE(r.b.tray.Hint());
        EXPECT_EQ(trayTypes(r.b), c.after);
        EXPECT_EQ(r.host.steps, c.flown);
        EXPECT_EQ(r.b.board.AllMatchTiles.size(), c.board.size() - size_t(c.flown));
        // Hinted tiles are off the board for good.
        for (BoardTile* t : r.b.tray.MatchTileList) EXPECT_FALSE(t->OnTileRegion);
        EXPECT_EQ(engine::Log::count("TileRule Execute"), 0u) << "no difficulty rule for hinted tiles";
        r.view.landAll();
        EXPECT_EQ(r.view.vanishing.size(), 3u);
    }
}

// The out-of-space continue: every tray tile of its own type, hinted twice before anything lands.
TEST(HintTool, FullTrayOfSevenTypesHintedTwiceIsNotLostAndItsTriplesVanish) {
    ToolRun r({0, 1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    ASSERT_EQ(r.view.failOutOfSpace, 1);
    ASSERT_TRUE(r.b.tray.Hint());
    ASSERT_TRUE(r.b.tray.Hint());
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.host.steps, 4);
    // Tiles beyond the last slot share its place.
    for (auto [id, slot] : r.view.flights) EXPECT_LE(slot, 6);
    r.view.landAll();
    EXPECT_EQ(r.view.failOutOfSpace, 1);
    EXPECT_EQ(r.host.outOfSpace, 0);
    EXPECT_EQ(r.view.vanishing.size(), 6u);
    r.view.vanishAll();
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(r.view.failOutOfSpace, 1);
}

// Nothing in the tray: the type most common among what can be reached, peeling a layer deeper
// while two types tie; a covered tile is taken from under the tile on it.
TEST(HintTool, EmptyTrayTakesThreeOfTheMostReachableTypeOneStillCovered) {
    // Two A and two B show; the third A lies under a B.
    ToolRun r(level(stage({freeTile(0, 4, 2, A), freeTile(1, 0, 0, A), freeTile(1, 2, 0, A),
                           freeTile(1, 4, 1, B), freeTile(1, 6, 0, B)})));
    BoardTile* covered = at(r.b, 4, 2, 0);
    BoardTile* cover = at(r.b, 4, 1, 1);
    const BoardTile::Point coverAt = cover->Location;
    ASSERT_TRUE(covered->IsCovered());
    ASSERT_TRUE(r.b.tray.Hint());
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{A, A, A}));
    EXPECT_EQ(r.b.tray.MatchTileList.back(), covered);
    // The covering B stays where it was and no longer lies on anything.
    EXPECT_TRUE(cover->DownList.empty());
    EXPECT_EQ(cover->Location, coverAt);
    EXPECT_TRUE(cover->touchable);
    EXPECT_EQ(r.host.steps, 3);
    // The look-ahead worked on copies: the real board lists are intact.
    EXPECT_EQ(r.b.board.UpTiles.size(), 2u);
    EXPECT_EQ(r.b.board.AllMatchTiles.size(), 2u);
}

TEST(HintTool, HintedCoveredStackTileShiftsTheTilesAboveItBackTowardTheBase) {
    struct Case {
        Direction d;
        BoardTile::Point step;
    };
    for (const Case c : {Case{Direction::Up, {0, -10}}, Case{Direction::Down, {0, 10}},
                         Case{Direction::Left, {10, 0}}, Case{Direction::Right, {-10, 0}}}) {
        // The tray waits for two A; the stack's only A lies under two other tiles.
        ToolRun r(level(
            stage({freeTile(0, 0, 0, A), freeTile(0, 2, 0, A), freeTile(0, 10, 0, B), freeTile(0, 12, 0, B)},
                  {stack(6, 0, c.d, {C, A, B, C, C})})));
        r.b.OnSelectCard(*at(r.b, 0, 0));
        r.view.landAll();
        BoardTile* hinted = at(r.b, 6, 0, 1);
        BoardTile* free = at(r.b, 2, 0);
        std::vector<std::pair<BoardTile*, BoardTile::Point>> above;
        for (int layer : {2, 3, 4}) above.emplace_back(at(r.b, 6, 0, layer), at(r.b, 6, 0, layer)->Location);
        const BoardTile::Point below = at(r.b, 6, 0, 0)->Location;
        const BoardTile::Point freeAt = free->Location;
        // Free A is reached first; the stack's A is taken covered.
        ASSERT_TRUE(r.b.tray.Hint());
        ASSERT_EQ(trayTypes(r.b), (std::vector<int>{A, A, A}));
        EXPECT_EQ(r.b.tray.MatchTileList[2], hinted);
        for (auto [t, was] : above)
            EXPECT_EQ(t->Location, (BoardTile::Point{was.x + c.step.x, was.y + c.step.y}));
        EXPECT_EQ(at(r.b, 6, 0, 0)->Location, below);
        EXPECT_EQ(freeAt, free->Location);
        // Neither the tile beneath nor the tiles above still link to it.
        const auto& beneath = at(r.b, 6, 0, 0)->UpList;
        EXPECT_EQ(std::count(beneath.begin(), beneath.end(), hinted), 0);
        for (auto [t, was] : above) EXPECT_EQ(std::count(t->DownList.begin(), t->DownList.end(), hinted), 0);
    }
}

TEST(HintTool, AHintThatCompletesTheLastTripleWins) {
    ToolRun r({A}, {A, A});
    ASSERT_TRUE(r.b.tray.Hint());
    EXPECT_TRUE(r.b.board.IsClearAllTiles());
    r.view.landAll();
    EXPECT_FALSE(r.host.canClick);
    r.view.vanishAll();
    EXPECT_EQ(r.host.finishes, std::vector<float>{0.5f});
}

// Content whose type counts are not multiples of three: the hint flies what it found, and
// reports false only when it found nothing.
TEST(HintTool, PeelingStopsWhenAPassAddsNothing) {
    {
        ToolRun r({A}, {B, A});
        ASSERT_TRUE(r.b.tray.Hint());
        EXPECT_EQ(trayTypes(r.b), (std::vector<int>{A, A}));
        EXPECT_EQ(r.host.steps, 1);
    }
    {
        ToolRun r({A}, {B, B});
        EXPECT_FALSE(r.b.tray.Hint());
        EXPECT_EQ(trayTypes(r.b), std::vector<int>{A});
        EXPECT_EQ(r.host.steps, 0);
    }
    {
        ToolRun r(level(row({A, A, A})));
        for (int i = 0; i < 3; ++i) r.b.OnSelectCard(*at(r.b, 2 * i, 0));
        // Only a complete triple in the tray and nothing left to reach.
        EXPECT_FALSE(r.b.tray.Hint());
        EXPECT_EQ(r.b.tray.MatchTileList.size(), 3u);
    }
}

TEST(HintTool, TakesTilesFromTheTakeOutColumnsToo) {
    ToolRun r({A, B, C}, {B, B, C});
    ASSERT_TRUE(r.b.tray.Magnet());
    r.view.landMagnets();
    // A sits alone in column 0; the board holds no A.
    BoardTile* parked = r.b.tray.MagnetTileList[0].front();
    ASSERT_EQ(parked->Type, A);
    ASSERT_TRUE(r.b.tray.Hint());
    // An empty tray: two B on the board and one on a column top make B the most reachable.
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{B, B, B}));
    EXPECT_TRUE(r.b.tray.MagnetTileList[1].empty());
    EXPECT_EQ(ids(r.b.tray.MagnetTileList[0]), std::vector<int>{parked->id});
}
