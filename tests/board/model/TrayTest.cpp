#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

using namespace boardtest;
using Quorrel::BoardTile;
using Quorrel::LevelBoard;

namespace {

constexpr int A = 0, B = 1;

/// A board with a row of these types, a recording host and view.
struct TrayRun {
    explicit TrayRun(const std::vector<int>& types, bool withView = true)
        : b(host, withView ? &view : nullptr) {
        view.board = &b;
        b.Begin(level(row(types)));
    }
    BoardTile& tile(int i) { return *at(b, 2 * i, 0); }
    bool pick(int i, bool instant = false) {
        BoardTile& t = tile(i);
        return instant ? b.AI_OnSelectCard(t) : b.OnSelectCard(t);
    }
    RecordingHost host;
    RecordingView view;
    LevelBoard b;
};

}  // namespace

TEST(Tray, ThirdTileJoinsItsTypeAndTheTripleVanishesWhenItLands) {
    TrayRun r({A, A, B, A, B, B});
    r.pick(0);
    r.pick(1);
    r.pick(2);
    r.view.landAll();
    ASSERT_TRUE(r.pick(3));
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{A, A, A, B}));
    // The new A flies to slot 2, B is pushed to slot 3, the other two re-aim at their own.
    const auto& tray = r.b.tray.MatchTileList;
    EXPECT_EQ(r.view.flights, (std::vector<std::pair<int, int>>{
                                  {tray[2]->id, 2}, {tray[0]->id, 0}, {tray[1]->id, 1}, {tray[3]->id, 3}}));
    EXPECT_EQ(r.b.tray.matchedTileList.size(), 3u);
    const int lastA = tray[2]->id;
    for (int id : {tray[0]->id, tray[1]->id, tray[3]->id}) r.view.land(id);
    EXPECT_TRUE(r.view.vanishing.empty());
    r.view.land(lastA);
    EXPECT_EQ(r.view.vanishing.size(), 3u);
    EXPECT_EQ(trayTypes(r.b), std::vector<int>{B});
    // B slides back to the first slot.
    EXPECT_EQ(r.view.flights.back().second, 0);
    EXPECT_EQ(r.host.sounds, std::vector<std::string>{"combo_1"});
}

TEST(Tray, QuickPicksMarkTheTripleAtTheThirdInsertionButVanishOnlyWhenAllHaveLanded) {
    TrayRun r({A, A, A});
    r.pick(0);
    r.pick(1);
    EXPECT_TRUE(r.b.tray.matchedTileList.empty());
    r.pick(2);
    EXPECT_EQ(r.b.tray.matchedTileList.size(), 3u);
    const auto flights = r.view.flights;
    r.view.land(flights[0].first);
    r.view.land(flights[1].first);
    EXPECT_TRUE(r.view.vanishing.empty());
    r.view.land(flights[2].first);
    EXPECT_EQ(r.view.vanishing.size(), 3u);
}

TEST(Tray, SeventhTypeFillsTheTrayStopsTapsAndAsksForTheOutOfSpaceScreen) {
    for (bool instant : {false, true}) {
        TrayRun r({0, 1, 2, 3, 4, 5, 6, 7}, !instant);
        for (int i = 0; i < 6; ++i) r.pick(i, instant);
        r.view.landAll();
        EXPECT_TRUE(r.pick(6, instant));
        EXPECT_EQ(r.host.outOfSpace, instant ? 1 : 0);
        // An eighth tap before the seventh has landed is refused and counts no step.
        EXPECT_FALSE(r.pick(7, instant));
        EXPECT_EQ(r.host.steps, 7);
        EXPECT_TRUE(at(r.b, 14, 0)->OnTileRegion);
        if (instant) {
            // The instant form opens the screen at once, again after a refused pick, and leaves
            // taps as they were.
            EXPECT_EQ(r.host.outOfSpace, 2);
            EXPECT_TRUE(r.host.canClick);
            continue;
        }
        EXPECT_TRUE(r.host.canClick);
        r.view.landAll();
        EXPECT_FALSE(r.host.canClick);
        EXPECT_EQ(r.view.failOutOfSpace, 1);
        EXPECT_EQ(r.host.outOfSpace, 0);
    }
}

TEST(Tray, FullTrayWaitsForTheLastFlightBeforeEnding) {
    TrayRun r({0, 1, 2, 3, 4, 5, 6});
    for (int i = 0; i < 7; ++i) r.pick(i);
    // The last picked lands first: taps stop, the ending waits for the others.
    r.view.land(r.view.flights.back().first);
    EXPECT_FALSE(r.host.canClick);
    EXPECT_EQ(r.view.failOutOfSpace, 0);
    r.view.landAll();
    EXPECT_EQ(r.view.failOutOfSpace, 1);
}

TEST(Tray, WaitingTripleIsNotCountedAndExtraTilesShareTheLastSlot) {
    TrayRun r({A, A, 1, 2, 3, 4, A, 5, 6, 7});
    for (int i = 0; i < 6; ++i) r.pick(i);
    r.view.landAll();
    r.pick(6);  // the triple of A waits: its flight has not landed
    r.pick(7);
    r.pick(8);
    EXPECT_EQ(r.b.tray.FreeCount(), 6);
    ASSERT_TRUE(r.pick(9));
    EXPECT_EQ(r.b.tray.MatchTileList.size(), 10u);
    EXPECT_EQ(r.b.tray.SlotOf(*r.b.tray.MatchTileList.back()), 6);
    // The seven left fill the tray: taps stop and the ending comes with the last of the
    // gap-closing flights.
    const auto& tray = r.b.tray.MatchTileList;
    for (int id : {tray[0]->id, tray[1]->id, tray[2]->id}) r.view.land(id);
    EXPECT_EQ(trayTypes(r.b), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(r.view.failOutOfSpace, 0);
    r.view.landAll();
    EXPECT_FALSE(r.host.canClick);
    EXPECT_EQ(r.view.failOutOfSpace, 1);
}

TEST(Tray, QuickTriplesPlayRisingComboSoundsCappedAtSeven) {
    struct Case {
        bool comboSound;
        int64_t gapMs;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {true,
         1000,
         {"combo_1", "combo_2", "combo_3", "combo_4", "combo_5", "combo_6", "combo_7", "combo_7"}},
        {true, 4001, std::vector<std::string>(8, "combo_1")},
        {false, 1000, std::vector<std::string>(8, "matchfinish")},
    };
    for (const Case& c : cases) {
        std::vector<int> types;
        for (int t = 0; t < 8; ++t) types.insert(types.end(), 3, t);
        TrayRun r(types);
        r.host.comboSound = c.comboSound;
        for (int t = 0; t < 8; ++t) {
            for (int k = 0; k < 3; ++k) r.pick(3 * t + k);
            r.view.landAll();
            r.view.vanishAll();
            r.host.now += c.gapMs;
        }
        EXPECT_EQ(r.host.sounds, c.sounds) << c.comboSound << " " << c.gapMs;
    }
}
