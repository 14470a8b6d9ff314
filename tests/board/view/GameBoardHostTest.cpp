/*
 * Plays whole boards against the in-game host and checks that clearing one settles the level
 * through the controller only while a level is running. The board reports to the host, and the
 * host works on the controller singleton, so the test sets the controller's flags first and then
 * reads them back. A recording view stands in for the screen, so the test itself lands and
 * vanishes the tiles.
 */
#include <gtest/gtest.h>

#include "board/model/LevelBoard.h"
#include "board/view/GameBoardHost.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/core/AudioMng.h"
#include "level/GameCtrl.h"
#include "tests/board/model/BoardFixture.h"

using engine::testing::Harness;
using namespace boardtest;
using Quorrel::GameCtrl;

TEST(GameBoardHost, InGameHostSettlesThroughTheLevelControllerOnlyWhileALevelRuns) {
    Harness h;
    h.step();
    Vastrel::AudioMng* audio = Vastrel::AudioMng::Instance();
    audio->Init("Audio/Music/", "Audio/Sound/");
    audio->SetSoundMute(false);
    GameCtrl& g = GameCtrl::Instance();
    Quorrel::GameBoardHost host;
    RecordingView view;
    Quorrel::LevelBoard b(host, &view);
    view.board = &b;
    const auto data = level(row({0, 0, 0, 1, 1, 1, 2, 2, 2}));
    int wins = 0;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "LevelSucc",
        Vastrel::Track::TrackListener::keyed(&wins, "spy", [&wins](Vastrel::Track::TrackEvent&) { ++wins; }));
    // The second pass clears the same board with isGaming off: no win may be reported, though taps
    // still end up off.
    for (bool gaming : {true, false}) {
        wins = 0;
        g.canClick = true;
        g.isGaming = gaming;
        g.matchLevelData = data;
        b.Begin(data);
        Quorrel::GameBoardHost::SetRunning(&b);
        // Tile i sits at x = 2 * i. Landing and vanishing after each pick finishes one triple
        // before the next starts.
        for (int i = 0; i < 9; ++i) {
            b.OnSelectCard(*at(b, 2 * i, 0));
            view.landAll();
            view.vanishAll();
        }
        h.step(40);  // the board's half-second delay
        EXPECT_EQ(wins, gaming ? 1 : 0);
        EXPECT_FALSE(g.isGaming);
        EXPECT_FALSE(g.canClick);
        b.Clear();
    }
    // Five tiles outside triples in the running tray make the controller offer the hint.
    b.Begin(level(row({0, 1, 2, 3, 4})));
    // Asked before each pick, with 0 to 4 tiles in the tray, the hint must stay off; the fifth
    // tile turns it on.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(g.checkItemHint());
        b.OnSelectCard(*at(b, 2 * i, 0));
    }
    EXPECT_TRUE(g.checkItemHint());
    b.Clear();
    // The board is a local, so the host is pointed away from it before it goes out of scope.
    Quorrel::GameBoardHost::SetRunning(nullptr);
    g.matchLevelData.reset();
    g.isGaming = false;
    std::vector<std::string> sounds;
    for (const auto& e : engine::AudioRecorder::current()->events())
        if (e.kind == engine::AudioRecorder::Event::Kind::Play && e.clip.rfind("Audio/Sound/", 0) == 0)
            sounds.push_back(e.clip);
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "Audio/Sound/combo_1");
    EXPECT_EQ(sounds[1], "Audio/Sound/combo_2");
}
