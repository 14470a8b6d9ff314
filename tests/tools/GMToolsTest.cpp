/*
 * Drives the debug overlay with simulated keys, touches and field texts, and judges it by the
 * screens that open, the lines it logs, the player's saved data and the requests that reach a test
 * server. The key tests run a whole scene with the overlay started in it, and count log lines from
 * a memory that SetUp clears. The field tests use a GMTools object of their own, fill its texts by
 * hand and call the button handlers directly. Frames move only when a test steps them, so a check
 * placed before a step sees what the call did at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/config/AppConfig.h"
#include "online/GameNetwork.h"
#include "tests/events/RankFixture.h"
#include "tests/support/GameTestReset.h"
#include "tests/ui/ScreenFixture.h"
#include "tools/GMTools.h"
#include "tools/RewardInfoUI.h"
#include "ui/UIManager.h"

namespace {

using Quorrel::GMTools;

/// The fixture's main scene with the overlay started as a debug build starts it.
class GMToolsKeysTest : public screentest::ScreenTest {
  protected:
    // debugMode must be true before StartGM, which makes no overlay without it, as the last key
    // test shows. The log is cleared after the first step, so that lines from the start don't
    // enter the counts.
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::AppConfig::debugMode = true;
        ScreenTest::SetUp();
        GMTools::StartGM();
        h->step();
        engine::Log::setMemoryCapacity(2000);
        engine::Log::clearMemory();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        Quorrel::GameTestReset::ResetAll();
    }
    /// Releases every key of `keys` in one frame.
    void release(std::initializer_list<int> keys) {
        // All presses are queued before the first step and all releases before the second, so the
        // overlay sees the keys go up in one frame. The tests of key priority depend on that.
        for (const int key : keys) {
            engine::InputEvent e;
            e.kind = engine::InputEvent::Kind::KeyDown;
            e.key = key;
            h->platform().pushInput(e);
        }
        h->step();
        for (const int key : keys) {
            engine::InputEvent e;
            e.kind = engine::InputEvent::Kind::KeyUp;
            e.key = key;
            h->platform().pushInput(e);
        }
        h->step();
    }
    /// One key pressed and let go as a person would, a frame apart.
    void press(int key) {
        h->keyDown(key);
        h->keyUp(key);
    }
    bool isOpen(std::string_view name) { return ui().GetUIByName(std::string(name)) != nullptr; }
    // Counts the line that A logs away from the in-game screen. The tests use it as the sign that
    // A was acted on.
    static size_t analysisLines() { return engine::Log::count("LevelAnalysis PrintAnalysis not in GameUI"); }
};

TEST_F(GMToolsKeysTest, OnlyTheFirstReleasedKeyActsAndMBlocksThemAll) {
    ASSERT_NE(GMTools::Current(), nullptr);
    EXPECT_TRUE(GMTools::isOpenDebug) << "the overlay is on when the process starts";

    release({'a'});
    EXPECT_EQ(analysisLines(), 1u) << "A away from the in-game screen says so";

    // The count must stay at the 1 left by the release above: M released in the same frame keeps
    // A, and then E, from acting.
    release({'m', 'a'});
    release({'m', 'e'});
    EXPECT_EQ(analysisLines(), 1u);
    EXPECT_FALSE(isOpen("RewardInfoUI")) << "M with another key does nothing";

    // A is queued before E, yet E acts. The priority is therefore the overlay's own order and not
    // the order in which the keys arrive.
    release({'a', 'e'});
    EXPECT_TRUE(isOpen("RewardInfoUI"));
    EXPECT_EQ(analysisLines(), 1u) << "E comes before A: only E acts";

    release({'d'});
    // The line holds the current day, so the expected text is built from TodayKey; a fixed day
    // would match on one date only.
    EXPECT_EQ(engine::Log::count("\"DCGameUI\" has no screen; D opens nothing (day " + GMTools::TodayKey()),
              1u);
}

TEST_F(GMToolsKeysTest, EWithHOpensOnlyThePreviewAndHThenUStartAndStopThePlayer) {
    auto& player = *GMTools::Current()->aiAutoPlayer;
    // Puts the player in a known stopped state, so that a later false can only come from H
    // starting it.
    player.isCancel = true;
    release({'e', 'h'});
    EXPECT_TRUE(isOpen("RewardInfoUI"));
    h->step(5);
    EXPECT_TRUE(player.isCancel) << "H came second: the auto-player stays still";

    press('h');
    h->step(5);
    EXPECT_FALSE(player.isCancel) << "H plays";
    press('u');
    EXPECT_TRUE(player.isCancel) << "U cancels";
}

TEST_F(GMToolsKeysTest, GAndAFiveFingerTouchToggleTheOverlay) {
    release({'g'});
    EXPECT_FALSE(GMTools::isOpenDebug);
    release({'a'});
    EXPECT_EQ(analysisLines(), 0u) << "a closed overlay takes no keys";

    // Four touches leave the overlay closed and five open it. The steps with all five still down
    // must not close it again, and the A after lifting them logs its line only because the overlay
    // is still open.
    h->touches(4);
    EXPECT_FALSE(GMTools::isOpenDebug);
    h->touches(5);
    EXPECT_TRUE(GMTools::isOpenDebug) << "the fifth touch beginning";
    h->step(3);
    EXPECT_TRUE(GMTools::isOpenDebug) << "held touches toggle once";
    h->touches(0);
    release({'a'});
    EXPECT_EQ(analysisLines(), 1u);
}

TEST_F(GMToolsKeysTest, QAndWOpenAndCloseTheTutorialScreen) {
    release({'q'});
    EXPECT_TRUE(isOpen("GuideUI"));
    release({'w'});
    // The screen only has to be gone after sixty frames, which leaves time for it to close.
    h->step(60);
    EXPECT_FALSE(isOpen("GuideUI"));
}

TEST_F(GMToolsKeysTest, RewardPreviewReopensVisibleWithNoStep) {
    // The first round leaves the preview with newStep 4 and its panel at alpha 0. The second round
    // opens it again and expects -1 and 1, so values carried over from the earlier opening would
    // fail there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        release({'e'});
        auto* preview = dynamic_cast<Quorrel::RewardInfoUI*>(ui().GetUIByName("RewardInfoUI"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->newStep, -1);
        ASSERT_NE(preview->panelCanvasGroup, nullptr);
        EXPECT_FLOAT_EQ(preview->panelCanvasGroup->alpha(), 1.f);
        if (round == 0) {
            preview->newStep = 4;
            h->step(60);
            EXPECT_TRUE(h->screenshot(h->shot("RewardInfoUI.png")));
        }
        h->step(60);
        ASSERT_TRUE(h->tap("RewardInfoUI/Panel/btnNode/closeBtn"));
        // The panel is hidden as soon as the tap returns, while the screen itself is only expected
        // to be gone sixty frames later.
        EXPECT_FLOAT_EQ(preview->panelCanvasGroup->alpha(), 0.f);
        h->step(60);
        EXPECT_FALSE(isOpen("RewardInfoUI"));
    }
    // One line for each round: the first was given step 4, the second kept the -1 it opened with.
    EXPECT_EQ(engine::Log::count("<color=green>RewardInfoUI-->showNewReward</color> 4"), 1u);
    EXPECT_EQ(engine::Log::count("<color=green>RewardInfoUI-->showNewReward</color> -1"), 1u);
}

TEST_F(GMToolsKeysTest, ReleaseBuildsHaveNoOverlay) {
    // The overlay made by SetUp has to go first. Otherwise Current would still find it, and the
    // test would say nothing about StartGM in a release build.
    h->find("GMTools")->destroy();
    h->step();
    Vastrel::AppConfig::debugMode = false;
    GMTools::StartGM();
    h->step();
    EXPECT_EQ(GMTools::Current(), nullptr);
    EXPECT_EQ(h->find("GMTools"), nullptr);
}

/// The overlay's record and league buttons against the in-process game server at 127.0.0.1.
class GMToolsFieldsTest : public eventstest::RankTest {
  protected:
    // A plain object rather than the overlay StartGM makes, so its fields hold just what a test or
    // GetAllData puts there.
    GMTools tools;
};

TEST_F(GMToolsFieldsTest, SaveWritesWholeNumbersAndKeepsEverythingOnABadCoinText) {
    player().Cash = 120;
    player().Level = 31;
    player().SetIsRemoveAd(false);
    player().Save();
    tools.GetAllData();
    EXPECT_EQ(tools.cash, "120");
    EXPECT_EQ(tools.level, "31");
    EXPECT_EQ(tools.removeAd, "0");

    // Only the coin text is bad, but the level and the flag must stay as they were too. A save
    // that went field by field would show up here as level 41.
    tools.cash = "12a";
    tools.level = "41";
    tools.removeAd = "1";
    tools.SaveData();
    EXPECT_EQ(player().Cash, 120);
    EXPECT_EQ(player().Level, 31);
    EXPECT_FALSE(player().IsRemoveAd());

    // FixFields replaces each unusable text with the saved value: "4x" becomes "31" and the empty
    // flag text becomes "0".
    tools.level = "4x";
    tools.removeAd = "";
    tools.FixFields();
    EXPECT_EQ(tools.level, "31") << "a bad level text returns to the saved level";
    EXPECT_EQ(tools.removeAd, "0");

    tools.cash = "500";
    tools.level = "41";
    tools.removeAd = "1";
    tools.SaveData();
    EXPECT_EQ(player().Cash, 500);
    EXPECT_EQ(player().Level, 41);
    EXPECT_TRUE(player().IsRemoveAd());
}

TEST_F(GMToolsFieldsTest, WholeNumbersAreDigitsWithAnOptionalSign) {
    struct Case {
        const char* text;
        bool whole;
        int value;
    };
    // The whole text has to be a number: a trailing space, a decimal point or a lone sign refuses
    // it, and so does 99999999999, which doesn't fit an int. The value is compared only where the
    // text is accepted.
    for (const Case c : {Case{"50", true, 50}, Case{"-3", true, -3}, Case{"+7", true, 7}, Case{"", false, 0},
                         Case{"5 ", false, 0}, Case{"1.5", false, 0}, Case{"abc", false, 0},
                         Case{"99999999999", false, 0}, Case{"+", false, 0}}) {
        int value = 0;
        EXPECT_EQ(Quorrel::ParseWholeNumber(c.text, value), c.whole) << c.text;
        if (c.whole) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(GMToolsFieldsTest, MadeUpPlayersArePushedOneAfterAnother) {
    server->answer(eventstest::kScore, R"({"result":{"groupId":7,"myRank":2}})");
    // The 4 given here comes back below as the `times` of each posted score.
    running(4);
    for (const char* text : {"0", "-2", "many", ""}) {
        tools.playerNum = text;
        tools.PressPlayerScores();
    }
    h->step(30);
    EXPECT_EQ(requests(eventstest::kScore), 0u) << "no whole number above 0, no request";

    tools.playerNum = "3";
    tools.PressPlayerScores();
    // The highest number of unanswered requests seen at any poll. Pushing the players side by side
    // would raise it above 1.
    size_t mostWaiting = 0;
    ASSERT_TRUE(h->runUntil(
        [&] {
            mostWaiting = std::max(mostWaiting, server->http->pending());
            return requests(eventstest::kScore) >= 3;
        },
        5));
    EXPECT_LE(mostWaiting, 1u) << "the next player waits for the answer";
    // Further frames after the third request, so that a fourth push would be caught by the size
    // check below.
    h->step(30);
    const auto bodies = posted(eventstest::kScore);
    ASSERT_EQ(bodies.size(), 3u);
    // A set drops repeated ids, so a size of 3 shows that the three players differ. The player's
    // own id must not be among them.
    std::set<std::string> ids;
    for (const auto& b : bodies) {
        ids.insert(b["playerId"].get<std::string>());
        EXPECT_EQ(b["times"], 4);
        // The test doesn't fix the score, so any value from 1 to 199 passes.
        EXPECT_GE(b["score"].get<int>(), 1);
        EXPECT_LE(b["score"].get<int>(), 199);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.count(self()));
}

TEST_F(GMToolsFieldsTest, TheFirstFailureEndsThePushes) {
    // Each request is answered with status 500. The first player is tried twice and then the loop
    // must stop; going on through all five would make ten requests.
    server->answerRaw(eventstest::kScore, 500, "");
    running(4);
    engine::Log::setMemoryCapacity(2000);
    GMTools::AddAndOtherUpdateScore(5).detach();
    h->step(120);
    EXPECT_EQ(requests(eventstest::kScore), 2u) << "the one player's two attempts";
    EXPECT_EQ(engine::Log::count("GameNetwork-AddAndOtherUpdateScore Error: ", engine::LogLevel::Error), 1u);
}

TEST_F(GMToolsFieldsTest, OwnScoreIsSavedAndSent) {
    server->answer(eventstest::kScore, R"({"result":{"groupId":7,"myRank":2}})");
    running(4);
    tools.scoreNum = "25";
    tools.PressMyScore();
    // Checked before any frame is stepped: the score is saved inside the call and doesn't wait for
    // the server's answer.
    EXPECT_EQ(record().Score, 25);
    ASSERT_TRUE(h->runUntil([&] { return requests(eventstest::kScore) >= 1; }, 5));
    EXPECT_EQ(posted(eventstest::kScore)[0]["playerId"], self());
    EXPECT_EQ(posted(eventstest::kScore)[0]["score"], 25);
}

TEST_F(GMToolsFieldsTest, AnyOtherServerGetsNoMadeUpPlayers) {
    // The address is set before the reset, so that the network starts again with the new one.
    engine::Settings::set("ServerUrl.Test", "https://game.example.com:8443");
    Quorrel::GameNetwork::ResetForTest();
    running(4);
    engine::Log::setMemoryCapacity(2000);
    GMTools::AddAndOtherUpdateScore(3).detach();
    tools.scoreNum = "25";
    tools.PressMyScore();
    h->step(30);
    EXPECT_TRUE(server->http->requests().empty());
    EXPECT_EQ(record().Score, 25) << "the saved score is set either way";
    // One refusal comes from AddAndOtherUpdateScore and one from PressMyScore.
    EXPECT_EQ(engine::Log::count("refused"), 2u);
}

TEST(GMToolsLoopback, OnlyThisMachineIsLoopback) {
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case c :
         {Case{"https://127.0.0.1:17945", true}, Case{"http://localhost/x", true},
          Case{"https://[::1]:80", true}, Case{"https://127.3.2.1", true},
          Case{"https://user@127.0.0.1/", true}, Case{"https://10.0.0.1", false},
          Case{"https://127.0.0.1.example.com", false}, Case{"https://localhost.example.com", false},
          Case{"https://example.com/127.0.0.1", false}, Case{"https://127.0.0.1@example.com", false},
          Case{"", false}}) {
        EXPECT_EQ(GMTools::IsLoopbackUrl(c.url), c.loopback) << c.url;
    }
}

}  // namespace
