#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "level/LevelClearUI.h"
#include "monetization/AdLogic.h"
#include "monetization/FlyCashUI.h"
#include "tests/level/LevelFlowFixture.h"

namespace {

const std::string kClear = "LevelclearUI/panelCanvasGroup/";

/// Eighteen tiles side by side, three of each of six type labels: the tray can be filled
/// without a triple twice, around one hint.
std::string sixTriples() {
    std::string content;
    for (int label = 1; label <= 6; ++label)
        for (int row = 0; row < 3; ++row) {
            if (!content.empty()) content += "&";
            // layer ^ column ^ row ^ type label
            content += "0^" + std::to_string(2 * (label - 1)) + "^" + std::to_string(2 * row) + "^" +
                       std::to_string(label);
        }
    return content;
}

/// Saved records played on the game's own screens: the in-game screen, the result screens, the
/// menu, the lives screen and home, reached through the real hit test; the results' events
/// counted and the interstitials read from the ad network's simulation.
class ResultRoad : public leveltest::LevelFlowTest {
  protected:
    bool withGameUI() const override { return true; }
    // The bare screen scene and a stand-in shop; every other screen is the game's.
    std::vector<std::filesystem::path> overlays() const override {
        return {QUORREL_TESTS_DIR "/level/fixtures/gameui"};
    }
    std::string scene() const override { return "Screens"; }

    void SetUp() override {
        LevelFlowTest::SetUp();
        setLevels({{5, sixTriples()}, {10, leveltest::kTriple}, {11, leveltest::kTriple}});
        for (const char* type : {"ChapterReward", "LevelFailOutOfCell", "OutOfCellContinue", "LevelQuit"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(
                          this, std::string("road-") + type,
                          [this](Vastrel::Track::TrackEvent& e) { ++events[e.Type()]; }));
    }

    static Quorrel::LevelClearUI* clearScreen() {
        return dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
    }
    static Quorrel::LevelBoard& board() { return *Quorrel::TileRegion::instance->level(); }
    /// A saved record at `level`, started from home and playing.
    void play(int level, int lives, int cash) {
        if (player().Level != level) setPlayer(level, lives);
        player().Cash = cash;
        player().Save();
        ctrl().startOvalo(true);
        ASSERT_TRUE(h->runUntil([] { return ctrl().canClick && top() == "GameUI"; }, 5));
    }
    void tapTile(const Quorrel::BoardTile* tile) { ASSERT_TRUE(h->tap("Tile" + std::to_string(tile->id))); }
    void tapAll() {
        std::vector<const Quorrel::BoardTile*> tiles(board().board.AllMatchTiles.begin(),
                                                     board().board.AllMatchTiles.end());
        for (const auto* t : tiles) tapTile(t);
    }
    /// Two tiles of each of three types and one of a fourth: a full tray without a triple.
    void fillTray() {
        std::map<int, std::vector<const Quorrel::BoardTile*>> byType;
        for (const auto* t : board().board.AllMatchTiles)
            if (t->Type) byType[t->Type].push_back(t);
        int taken = 0;
        for (auto& [type, tiles] : byType)
            for (int k = 0; k < 2 && taken < 7 && k < int(tiles.size()); ++k, ++taken) tapTile(tiles[k]);
        ASSERT_EQ(taken, 7);
    }
    /// Taps the tiles left, one of each type before the second, until the tray is full.
    void fillTrayAgain() {
        std::map<int, int> inTray;
        for (const auto* t : board().tray.MatchTileList) ++inTray[t->Type];
        for (const auto* t : board().board.AllMatchTiles)
            if (inTray[t->Type] < 2 && board().tray.MatchTileList.size() < 7) {
                ++inTray[t->Type];
                tapTile(t);
                return;
            }
    }
    bool ready(const std::string& name) {
        return h->runUntil(
            [&] {
                auto* s = ui().GetUIByName(name);
                engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
                return top() == name && s->canClick && !(musk && musk->activeInHierarchy());
            },
            5);
    }
    std::string text(const std::string& path) const {
        engine::Node* n = h->find(path);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool shown(const std::string& path) const {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    /// The level 10 played to a win on the board, up to the end of the level-clear sequence.
    void winLevelTen(int lives, int cash, const std::function<void()>& whilePlaying = {}) {
        // Level 11 would start with the rate prompt; these roads are about the level clear.
        player().SetIsRated(true);
        play(10, lives, cash);
        if (whilePlaying) whilePlaying();
        tapAll();
        ASSERT_TRUE(h->runUntil([] { return top() == "LevelclearUI"; }, 5));
        EXPECT_TRUE(shown(kClear + "downBtnNode/ContinueBtn")) << "Open3 shows the buttons at once";
        EXPECT_EQ(text(kClear + "NormalPart/progressBg/LevelProgressTxt"), "9/10");
        ASSERT_TRUE(ready("LevelclearUI"));
        ASSERT_TRUE(h->runUntil([] { return clearScreen() && clearScreen()->isAnimFinished; }, 5));
    }

    std::map<std::string, int> events;
};

TEST_F(ResultRoad, LevelClearAtTheChapterEndPaysTheBoxThenTheNextLevelStarts) {
    winLevelTen(5, 100);
    EXPECT_EQ(text(kClear + "NormalPart/progressBg/LevelProgressTxt"), "10/10");
    EXPECT_EQ(player().Cash, 150);
    EXPECT_EQ(events["ChapterReward"], 1);
    EXPECT_EQ(text(kClear + "upBtnNode/RvBtn/ShowRVCash"), "+90");

    const int shown = Quorrel::FlyCashUI::CurDisplayCash;
    ASSERT_TRUE(h->tap(kClear + "downBtnNode/ContinueBtn"));
    h->step(2);
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash - shown, 50) << "the box coins fly";
    ASSERT_TRUE(h->runUntil([] { return ctrl().canClick && top() == "GameUI"; }, 5));
    EXPECT_EQ(ctrl().PlayingLevelId, 11);
    EXPECT_FALSE(isOpen("LevelclearUI"));
    EXPECT_TRUE(atStake());
    EXPECT_EQ(events["ChapterReward"], 1);
}

TEST_F(ResultRoad, LevelClearWithNoLifeLeftPaysTheBoxOnceAcrossTheLivesScreen) {
    // The level starts in the last minute of unlimited lives, with none of its own; the window
    // ends while it runs.
    setPlayer(10, 0);
    player().UnlimitedLifeTime = Vastrel::DateTimeUtil::Now().AddSeconds(60);
    player().Save();
    winLevelTen(0, 1000, [this] { h->jump(120); });
    ASSERT_EQ(player().getCurrentLife(), 0);
    ASSERT_TRUE(h->tap(kClear + "downBtnNode/ContinueBtn"));
    ASSERT_TRUE(ready("LifeUI"));
    ASSERT_TRUE(h->tap("LifeUI/Panel/coinNode/okBtn"));
    ASSERT_TRUE(ready("LevelclearUI"));
    ASSERT_TRUE(h->runUntil([] { return clearScreen()->isAnimFinished; }, 5));
    EXPECT_EQ(events["ChapterReward"], 1);
    EXPECT_EQ(player().Cash,
              1050 - Quorrel::GameConfig::ExchangePerLifeCash * Quorrel::GameConfig::EnergyMax());
    EXPECT_EQ(player().getCurrentLife(), Quorrel::GameConfig::EnergyMax());

    ASSERT_TRUE(h->tap(kClear + "downBtnNode/ContinueBtn"));
    ASSERT_TRUE(h->runUntil([] { return ctrl().canClick && top() == "GameUI"; }, 5));
    EXPECT_EQ(ctrl().PlayingLevelId, 11);
    EXPECT_EQ(events["ChapterReward"], 1);
}

TEST_F(ResultRoad, OutOfSpacePlayOnFreesTheTrayAndGiveUpGoesHomeChargingOneLife) {
    play(5, 5, 500);
    fillTray();
    h->step(20);
    EXPECT_FALSE(isOpen("OutOfSpaceUI")) << "the dialog waits half a second";
    ASSERT_TRUE(ready("OutOfSpaceUI"));
    ASSERT_TRUE(h->tap("OutOfSpaceUI/Panel/PlayOnBtn"));
    ASSERT_TRUE(h->runUntil([] { return !isOpen("OutOfSpaceUI") && ctrl().canClick; }, 5));
    EXPECT_EQ(player().Cash, 300);
    EXPECT_EQ(events["OutOfCellContinue"], 1);
    ASSERT_TRUE(h->runUntil([] { return !board().tray.CheckMatchTileListMoving(); }, 3));
    EXPECT_EQ(board().tray.MatchTileList.size(), 5u) << "a pair in the tray: one hint, its triple gone";

    // Fill it once more and give up.
    for (int taps = 0; taps < 7 && board().tray.MatchTileList.size() < 7; ++taps) {
        ASSERT_TRUE(h->runUntil([] { return ctrl().canClick; }, 3))
            << "tray " << board().tray.MatchTileList.size() << ", top " << top();
        fillTrayAgain();
        ASSERT_TRUE(h->runUntil([] { return !board().tray.CheckMatchTileListMoving(); }, 3));
    }
    ASSERT_TRUE(ready("OutOfSpaceUI"));
    ASSERT_TRUE(h->tap("OutOfSpaceUI/Panel/GiveUpBtn"));
    ASSERT_TRUE(ready("LevelFailUI"));
    for (int page = 0; page < 5 && isOpen("LevelFailUI"); ++page) {
        ASSERT_TRUE(h->tap("LevelFailUI/Panel/cancelBtn"));
        h->step(30);
    }
    ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 3));
    EXPECT_EQ(player().getCurrentLife(), 4);
    EXPECT_EQ(events["LevelFailOutOfCell"], 1);
    EXPECT_EQ(events["LevelQuit"], 0);
    EXPECT_EQ(sequence({"ad "}), std::vector<std::string>{"ad LevelFailOutOfCell"});
    EXPECT_FALSE(ctrl().isGaming);
}

TEST_F(ResultRoad, MenuHomeFromALevelResumesOnCloseAndQuitsOnOk) {
    play(5, 5, 0);
    auto toQuitScreen = [this] {
        ASSERT_TRUE(h->tap("GameUI/topBar/SettingBtn"));
        ASSERT_TRUE(ready("MenuUI"));
        EXPECT_EQ(text("MenuUI/Panel/TextTitle"), "Paused");
        ASSERT_TRUE(h->tap("MenuUI/Panel/HomeObj/HomeBtn"));
        ASSERT_TRUE(ready("LevelQuitUI"));
    };
    toQuitScreen();
    ASSERT_TRUE(h->tap("LevelQuitUI/Panel/closeBtn"));
    ASSERT_TRUE(h->runUntil([] { return top() == "GameUI" && ctrl().canClick; }, 3));
    EXPECT_FALSE(ui().GetUIByName("GameUI")->IsUiPause());
    EXPECT_TRUE(ctrl().isGaming);
    EXPECT_EQ(player().getCurrentLife(), 5);
    EXPECT_TRUE(sequence({"ad "}).empty());

    toQuitScreen();
    ASSERT_TRUE(h->tap("LevelQuitUI/Panel/okBtn"));
    ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 3));
    EXPECT_EQ(player().getCurrentLife(), 4);
    EXPECT_EQ(events["LevelQuit"], 1);
    EXPECT_EQ(sequence({"ad "}), std::vector<std::string>{"ad LevelQuit"});
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_TRUE(h->runUntil([] { return !isOpen("GameUI"); }, 3)) << "the in-game screen closes";
}

}  // namespace
