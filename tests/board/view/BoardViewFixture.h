#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/model/LevelBoard.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "tests/board/model/BoardFixture.h"

namespace boardtest {

/// The recording host on the game clock the Harness moves, noting vibrations and when taps
/// went off and the out-of-space screen was asked for.
struct ViewHost : RecordingHost {
    int vibrations = 0;
    int64_t tapsOffAt = -1;
    int64_t outOfSpaceAt = -1;

    int64_t NowMs() const override { return Vastrel::DateTimeUtil::Now().Ticks() / 10'000; }
    void VibrateTiny() override { ++vibrations; }
    void SetCanClick(bool c) override {
        if (!c) tapsOffAt = NowMs();
        RecordingHost::SetCanClick(c);
    }
    void OpenOutOfSpace() override {
        outOfSpaceAt = NowMs();
        RecordingHost::OpenOutOfSpace();
    }
};

/// The board and tray scene in a headless Harness, tapped through the real hit test.
class BoardViewTest : public ::testing::Test {
  protected:
    engine::testing::Harness h{{.scene = "BoardPlay"}};
    ViewHost host;

    void SetUp() override { h.start(); }
    void TearDown() override {
        if (auto* region = Quorrel::TileRegion::instance) region->Clear();
    }

    void begin(Quorrel::MatchLevelData data) {
        ASSERT_NE(Quorrel::TileRegion::instance, nullptr);
        Quorrel::TileRegion::instance->Begin(host, std::move(data));
        h.step();
    }
    Quorrel::LevelBoard& board() { return *Quorrel::TileRegion::instance->level(); }
    static std::string path(const Quorrel::BoardTile& t) { return "Tile" + std::to_string(t.id); }
    Quorrel::MatchTile* view(const Quorrel::BoardTile& t) { return Quorrel::TileRegion::instance->TileOf(t); }
    /// Frames until no tray tile flies and no triple vanishes.
    void settle() {
        h.runUntil(
            [&] { return !board().tray.CheckMatchTileListMoving() && board().tray.matchingTileList.empty(); },
            5.0);
    }
};

}  // namespace boardtest
