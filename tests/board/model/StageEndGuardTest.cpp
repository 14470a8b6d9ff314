/*
 * Plays short stages to their last triple and checks when, and whether, the board reports the
 * level as finished. The recording view holds flights and vanishes until a test calls landAll and
 * vanishAll, so the order of those calls sets what the board knows at each expectation. Instant
 * picks on a board without a view settle at once. The later tests empty the row in situations
 * where no finish may follow: a restart, a host that has stopped gaming, a tile left in a take-out
 * column.
 */
#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::LevelBoard;

namespace {

// Row tiles sit two x units apart, so tile i is at x = 2 * i: from 3 with count 3 picks x = 6, 8
// and 10. The ASSERT leaves only this helper, not the test that called it.
void pickRow(LevelBoard& b, int from, int count, bool instant) {
    for (int i = from; i < from + count; ++i) {
        auto* t = at(b, 2 * i, 0);
        ASSERT_NE(t, nullptr);
        instant ? b.AI_OnSelectCard(*t) : b.OnSelectCard(*t);
    }
}

}  // namespace

TEST(StageEndGuard, LastTripleStopsTapsAtItsLandingAndWinsWhenItsVanishEnds) {
    for (bool instant : {false, true}) {
        RecordingHost host;
        RecordingView view;
        // In the instant round the board gets no view, so landAll and vanishAll below have nothing
        // to release.
        LevelBoard b(host, instant ? nullptr : &view);
        view.board = &b;
        b.Begin(level(row({0, 0, 0, 1, 1, 1})));
        pickRow(b, 0, 3, instant);
        view.landAll();
        view.vanishAll();
        EXPECT_TRUE(host.canClick);
        pickRow(b, 3, 3, instant);
        if (instant) {
            EXPECT_EQ(host.finishes, std::vector<float>{0.f});
            continue;
        }
        // The landing alone must stop taps while the finish still waits for the vanish, so both
        // are checked between the two calls.
        view.landAll();
        EXPECT_FALSE(host.canClick);
        EXPECT_TRUE(host.finishes.empty());
        view.vanishAll();
        EXPECT_EQ(host.finishes, std::vector<float>{0.5f});
    }
}

TEST(StageEndGuard, FirstStageClearedSlidesTheSecondInAndItsGuideFollowsTheSlide) {
    for (bool instant : {false, true}) {
        RecordingHost host;
        host.onlyLevel2 = false;
        RecordingView view;
        // Both rounds keep the view here, since the slide has to be recorded for instant picks
        // too.
        LevelBoard b(host, &view);
        view.board = &b;
        b.Begin(level(row({0, 0, 0}), row({1, 1, 1})));
        EXPECT_FALSE(b.board.IsStep2());
        pickRow(b, 0, 3, instant);
        view.landAll();
        view.vanishAll();
        EXPECT_TRUE(b.board.IsStep2());
        EXPECT_EQ(b.board.AllMatchTiles.size(), 3u);
        EXPECT_TRUE(host.finishes.empty());
        EXPECT_EQ(view.slides, 1);
        EXPECT_TRUE(host.messages.empty());
        if (!instant) {
            // The guide message is sent only once the slide is reported as done; until then the
            // message list stays empty.
            b.StageSlid();
            EXPECT_EQ(host.messages, std::vector<std::string>{"LevelStep2Guide"});
        }
        EXPECT_TRUE(b.board.AllMatchTiles.front()->touchable);
    }
}

TEST(StageEndGuard, ClearDuringAVanishThenARestartSettlesNothing) {
    RecordingHost host;
    host.onlyLevel2 = false;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    const auto data = level(row({0, 0, 0}), row({1, 1, 1}));
    b.Begin(data);
    pickRow(b, 0, 3, false);
    view.landAll();
    // Copied by value, because the same ids are reported again after the board has been cleared.
    const auto vanishing = view.vanishing;
    ASSERT_EQ(vanishing.size(), 3u);
    b.Clear();
    for (int id : vanishing) b.Vanished(id);
    b.Begin(data);
    // These late reports carry ids from the earlier run. They must neither slide in the second
    // stage nor take tiles from the restarted first one, which keeps its three.
    for (int id : vanishing) b.Vanished(id);
    EXPECT_TRUE(host.finishes.empty());
    EXPECT_EQ(view.slides, 0);
    EXPECT_EQ(b.board.AllMatchTiles.size(), 3u);
    EXPECT_TRUE(b.tray.matchingTileList.empty());
}

TEST(StageEndGuard, ALevelNoLongerPlayedIsNotSettled) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    b.Begin(level(row({0, 0, 0})));
    pickRow(b, 0, 3, false);
    view.landAll();
    // Switched off between the landing and the end of the vanish, so the check has to happen when
    // the vanish ends.
    host.gaming = false;
    view.vanishAll();
    EXPECT_TRUE(host.finishes.empty());
}

TEST(StageEndGuard, ATakeOutColumnStillHoldingTilesKeepsTheStage) {
    RecordingHost host;
    RecordingView view;
    LevelBoard b(host, &view);
    view.board = &b;
    b.Begin(level(row({0, 0, 0})));
    // A tile parked in a take-out column keeps the stage open.
    auto& parked = b.CreateTile();
    parked.OnTileRegion = false;
    b.tray.MagnetTileList[0].push_back(&parked);
    pickRow(b, 0, 3, false);
    view.landAll();
    view.vanishAll();
    EXPECT_TRUE(host.finishes.empty());
    // Taps stay on as well: with a tile still parked, this landing is not the end of the stage.
    EXPECT_TRUE(host.canClick);
}
