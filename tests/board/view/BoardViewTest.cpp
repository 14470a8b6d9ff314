#include <gtest/gtest.h>

#include "board/content/ChapterLogic.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/ui/Image.h"
#include "foundation/tables/GameTable.h"
#include "tests/board/view/BoardViewFixture.h"
#include "tools/GreedyPicker.h"

using engine::testing::Harness;
using namespace boardtest;

namespace {

bool shadowed(Quorrel::MatchTile* tile) {
    return tile && tile->ImgShadow && tile->ImgShadow->node()->activeSelf();
}

}  // namespace

// A short press picks wherever it is lifted; a long one only when lifted over the tile.
TEST_F(BoardViewTest, TilePickByPressLengthAndReleasePlace) {
    struct Case {
        double held;
        bool overTile;
        bool picks;
    };
    for (const Case c : {Case{0.1, false, true}, Case{0.3, true, true}, Case{0.3, false, false}}) {
        SCOPED_TRACE(std::to_string(c.held) + (c.overTile ? " on" : " off"));
        begin(level(row({0, 1, 2})));
        Quorrel::BoardTile* tile = at(board(), 2, 0);
        ASSERT_TRUE(h.press(path(*tile)));
        h.step(int(c.held * 60));
        h.release(c.overTile ? path(*tile) : "Slot6");
        EXPECT_EQ(board().tray.MatchTileList.size(), c.picks ? 1u : 0u);
        EXPECT_EQ(host.steps, c.picks ? 1 : 0);
        settle();
        Quorrel::TileRegion::instance->Clear();
        host.steps = 0;
    }
}

// A click pressed and released within one frame, on a live clock that moves on a millisecond
// between the release and the click: the release reads the press as no time at all, so the
// click must pick, reading the press as the release did.
TEST_F(BoardViewTest, TilePickByAPressReleasedInTheSameFrame) {
    struct LiveClockHost : ViewHost {
        mutable std::vector<int64_t> reads;
        int64_t NowMs() const override {
            if (reads.empty()) return ViewHost::NowMs();
            const int64_t t = reads.front();
            if (reads.size() > 1) reads.erase(reads.begin());
            return t;
        }
    } live;
    Quorrel::TileRegion::instance->Begin(live, level(row({0, 1, 2})));
    h.step();
    Quorrel::BoardTile* tile = at(board(), 2, 0);
    const engine::Vec2 at = h.screenCenter(view(*tile)->node());
    live.reads = {5000, 5000, 5001};
    for (auto kind : {engine::InputEvent::Kind::PointerDown, engine::InputEvent::Kind::PointerUp}) {
        engine::InputEvent e;
        e.kind = kind;
        e.x = at.x;
        e.y = at.y;
        h.platform().pushInput(e);
    }
    h.step();
    EXPECT_EQ(board().tray.MatchTileList.size(), 1u);
    EXPECT_EQ(live.steps, 1);
    Quorrel::TileRegion::instance->Clear();
}

TEST_F(BoardViewTest, TilePickOfATrayTileGivesOnlySoundAndVibration) {
    begin(level(row({0, 1, 2})));
    Quorrel::BoardTile* tile = at(board(), 0, 0);
    ASSERT_TRUE(h.tap(path(*tile)));
    settle();
    ASSERT_EQ(board().tray.MatchTileList.size(), 1u);
    host.sounds.clear();
    const int vibrations = host.vibrations;
    ASSERT_TRUE(h.tap(path(*tile)));
    h.step(10);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"clicktile"});
    EXPECT_EQ(host.vibrations, vibrations + 1);
    EXPECT_EQ(host.steps, 1);
    EXPECT_EQ(board().tray.MatchTileList.size(), 1u);
}

TEST_F(BoardViewTest, TilePickUncoversTheStackTileBelowAtOnceShadowedUntilTileUpEnds) {
    begin(level(stage({}, {stack(0, 0, Quorrel::Direction::Up, {0, 1, 2})})));
    Quorrel::BoardTile* top = at(board(), 0, 0, 2);
    Quorrel::BoardTile* below = at(board(), 0, 0, 1);
    ASSERT_TRUE(top && below);
    EXPECT_TRUE(shadowed(view(*below)));
    ASSERT_TRUE(h.tap(path(*top)));
    EXPECT_TRUE(below->touchable);
    EXPECT_TRUE(shadowed(view(*below)));
    // Once the taken tile has flown off it, the tile below takes a tap while still shadowed.
    h.step(6);
    EXPECT_TRUE(shadowed(view(*below)));
    ASSERT_TRUE(h.tap(path(*below)));
    EXPECT_EQ(board().tray.MatchTileList.size(), 2u);
    Quorrel::BoardTile* last = at(board(), 0, 0, 0);
    h.step(20);
    EXPECT_FALSE(shadowed(view(*last)));
}

TEST_F(BoardViewTest, TrayFullAsksForOutOfSpaceHalfASecondAfterTheLastFlight) {
    begin(level(row({0, 1, 2, 3, 4, 5, 6, 7})));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(h.tap(path(*at(board(), 2 * i, 0))));
    // The eighth tap comes while the seventh still flies: the tray refuses it.
    ASSERT_TRUE(board().tray.CheckMatchTileListMoving());
    ASSERT_TRUE(h.tap(path(*at(board(), 14, 0))));
    EXPECT_EQ(board().tray.MatchTileList.size(), 7u);
    EXPECT_EQ(host.steps, 7);
    ASSERT_TRUE(h.runUntil([&] { return host.outOfSpace > 0; }, 3.0));
    EXPECT_FALSE(host.canClick);
    ASSERT_GE(host.tapsOffAt, 0);
    EXPECT_NEAR(double(host.outOfSpaceAt - host.tapsOffAt), 500.0, 1000.0 / 60 + 1);
    h.step(60);
    EXPECT_EQ(host.outOfSpace, 1);
}

// A shipped level played through the screen: taps go off as the last triple lands, and the
// level is settled once, when that triple's vanish ends.
TEST_F(BoardViewTest, BoardPlayShippedLevelTappedToAWin) {
    auto tables = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return tables.done(); }, 5.0));
    tables.result();
    Quorrel::ChapterLogic chapters;
    auto data = chapters.GetMatchLevelData(3);
    ASSERT_TRUE(data);
    begin(std::move(*data));
    bool sawLastLanding = false;
    for (int picks = 0; picks < 400 && host.finishes.empty(); ++picks) {
        Quorrel::BoardTile* next = Quorrel::GreedyPicker::Choose(board());
        if (!next) break;
        // A tile whose centre a same-layer neighbour overlaps is taken where it shows.
        ASSERT_TRUE(h.tap(path(*next))) << "pick " << picks;
        while (host.canClick &&
               (board().tray.CheckMatchTileListMoving() || !board().tray.matchingTileList.empty()))
            h.step();
        if (!host.canClick) {
            // Taps go off as the final triple's tiles land on the emptied board.
            EXPECT_TRUE(board().board.IsClearAllTiles());
            EXPECT_TRUE(host.finishes.empty());
            ASSERT_TRUE(h.runUntil([&] { return !board().tray.matchingTileList.empty(); }, 2.0));
            EXPECT_TRUE(host.finishes.empty());
            ASSERT_TRUE(h.runUntil([&] { return !host.finishes.empty(); }, 2.0));
            EXPECT_TRUE(board().tray.MatchTileList.empty());
            sawLastLanding = true;
        }
    }
    EXPECT_TRUE(sawLastLanding);
    h.step(60);
    EXPECT_EQ(host.finishes, std::vector<float>{0.5f});
    EXPECT_EQ(host.outOfSpace, 0);
    Quorrel::TileRegion::instance->Clear();
    Quorrel::GameTable::ResetForTest();
}
