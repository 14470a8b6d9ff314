/*
 * Tests the in-game screen on real tables: its tool buttons, title, sun counter, idle jump, video
 * button and in-level ad. The fixture loads the tables, then start() opens the screen with the
 * pop-up pass still pending, ends the pass and waits until taps are open. Tool events and bus
 * messages go into one list, events, with "bus:" before the messages, so a test can check which
 * came first. The data of the latest tool event is kept by name in last. Tests of the opening
 * itself skip start() and move the controller's flags by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/BottomRegion.h"
#include "board/view/TileRegion.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GameUI.h"
#include "level/HintItem.h"
#include "monetization/AdLogic.h"
#include "monetization/RewardedVideoWidget.h"
#include "tests/level/ToolFixture.h"
#include "tests/support/AdTestSupport.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace {

using Quorrel::GameCtrl;
using Quorrel::GameUI;

// Full scene paths, because tap() and find() look nodes up by them; moving a button in the layout
// means changing its path here.
const std::string kHint = "GameUI/ButtonContainer/HintSlot/HintItem/HintBtn";
const std::string kMagnet = "GameUI/ButtonContainer/MagnetSlot/Magnet/MagnetBtn";
const std::string kShuffle = "GameUI/ButtonContainer/ShuffleSlot/Shuffle/ShuffleBtn";
const std::string kShop = "GameUI/topBar/ShopBtn";

/// The in-game screen in the game's main scene over the built tables, a shop fixture, and one
/// recording of the tool events and the bus messages the screen sends, in the order they came.
class GameUITest : public tooltest::ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        h->engine().start("Screens");  // the screen manager without the start sequence
        h->step();
        auto load = Quorrel::GameTable::ForceInit("Table");
        // The tables load over several steps, so the engine has to run until they are done; levels
        // and prices are read from them later.
        ASSERT_TRUE(h->runUntil([&] { return load.done(); }, 5.0));
        load.result();
        setGuide();
        // The handler keys join this fixture with the message name, which keeps the five
        // registrations apart.
        auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
        for (const char* message :
             {"PressHint", "PressGrid", "PressShuffle", "LevelGridGuide", "LevelGuideStart"})
            bus.RegisterEventMessage(
                message, Vastrel::EventManager::TavoEventHandle::keyed(
                             this, std::string("spy-") + message, [this, message](Vastrel::BaseEventParams*) {
                                 events.push_back(std::string("bus:") + message);
                             }));
    }
    std::unique_ptr<engine::testing::Harness> makeHarness() override {
        engine::testing::HarnessOptions o;
        o.overlays = {QUORREL_TESTS_DIR "/level/fixtures/gameui"};
        return std::make_unique<engine::testing::Harness>(o);
    }

    /// Opens the screen on regular level `level` as a start does, ends the start's pop-up pass
    /// and steps until every tap is open.
    GameUI* start(int level) {
        // The level and the flags are set before Open. With IsPopupFinish false the screen waits
        // at the start of its sequence, as it does behind real pop-ups, and setting it to true
        // lets the board begin.
        playing(level);
        auto& ctrl = GameCtrl::Instance();
        ctrl.IsPopupFinish = false;
        auto* ui = dynamic_cast<GameUI*>(Quorrel::UIHelp::Open("GameUI"));
        EXPECT_NE(ui, nullptr);
        h->step(2);
        ctrl.IsPopupFinish = true;
        EXPECT_TRUE(h->runUntil([&] { return ctrl.canClick; }, 3));
        // Drops the messages of the opening, such as LevelGuideStart, so a test sees only what its
        // own taps cause.
        events.clear();
        return ui;
    }
    // Valid only once the board has begun, so call it after start().
    static Quorrel::LevelBoard& level() { return *Quorrel::TileRegion::instance->level(); }
    /// One uncovered board tile goes into the tray, and its flight lands.
    void pickOne() {
        // Covered tiles cannot be picked, so the first open one is taken. The loop ends with that
        // pick, which keeps it to one tile.
        for (Quorrel::BoardTile* t : level().board.UpTiles)
            if (!t->IsCovered()) {
                ASSERT_TRUE(level().OnSelectCard(*t));
                break;
            }
        ASSERT_TRUE(settled());
    }
    /// An uncovered board tile of a type not yet in the tray goes there.
    void pickDifferentType() {
        for (Quorrel::BoardTile* t : level().board.UpTiles) {
            bool inTray = false;
            // Three tiles of one type clear from the tray. Skipping the types already held keeps
            // such a match from forming, so the tray grows by one with each call.
            for (Quorrel::BoardTile* held : level().tray.MatchTileList) inTray |= held->Type == t->Type;
            if (!t->IsCovered() && !inTray) {
                ASSERT_TRUE(level().OnSelectCard(*t));
                break;
            }
        }
        ASSERT_TRUE(settled());
    }
    static size_t trayTiles() { return level().tray.MatchTileList.size(); }
    std::string top() { return Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or(""); }
    // A tile counts as arrived only when nothing in the tray moves any more; pressing a tool
    // earlier would meet tiles still in flight.
    bool settled() {
        return h->runUntil([&] { return !level().tray.CheckMatchTileListMoving(); }, 3);
    }
};

TEST_F(GameUITest, HintWithOneInStockUsesItThenTellsTheTutorial) {
    // The arguments begin with the coins, the hints and the take-outs in stock, as the tests below
    // read them back.
    wallet(500, 1, 0, 0);
    start(5);
    ASSERT_TRUE(h->tap(kHint));
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Hint), 0);
    EXPECT_EQ(player().Cash, 500);
    // The hint charges first and tells the tutorial afterwards; take-out and shuffle do it the
    // other way round.
    EXPECT_EQ(events, (std::vector<std::string>{"Hint", "bus:PressHint"}));
    EXPECT_EQ(last["Hint"]["IsUseCash"], false);
    EXPECT_EQ(last["Hint"]["CostCash"], 0);
    // One hint brings a whole triple into the tray.
    EXPECT_EQ(trayTiles(), 3u);
    // The button now offers the hint for its price.
    EXPECT_TRUE(h->find("GameUI/ButtonContainer/HintSlot/HintItem/HintBtn/PriceObj")->activeSelf());
    EXPECT_EQ(h->find("GameUI/ButtonContainer/HintSlot/HintItem/HintBtn/PriceObj/ShowPrice")
                  ->get<engine::Text>()
                  ->text(),
              "200");
}

TEST_F(GameUITest, HintWithNoneAndTooFewCoinsOpensTheShortShopList) {
    // A hint costs 200 coins, so 150 are too few: the shop opens, and neither coins nor tiles
    // move.
    wallet(150, 0, 0, 0);
    start(5);
    ASSERT_TRUE(h->tap(kHint));
    h->step();
    EXPECT_EQ(top(), "ShopUI");
    EXPECT_EQ(events, std::vector<std::string>{"OpenSimpleShopUI"});
    EXPECT_EQ(last["OpenSimpleShopUI"]["From"], 0);
    EXPECT_EQ(player().Cash, 150);
    EXPECT_EQ(trayTiles(), 0u);
}

TEST_F(GameUITest, UnaffordableToolsAndTheShopButtonNameWhereTheShopOpenedFrom) {
    // From tells the shop event which button led there: 0 for the hint, 1 for the take-out, 2 for
    // the shuffle and 6 for the shop button.
    const struct {
        const std::string* button;
        int from;
    } cases[] = {{&kHint, 0}, {&kMagnet, 1}, {&kShuffle, 2}, {&kShop, 6}};
    wallet(0, 0, 0, 0);
    start(12);
    // The take-out tool acts only on tray tiles: give it one.
    pickOne();
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.button);
        events.clear();
        ASSERT_TRUE(h->tap(*c.button));
        h->step();
        EXPECT_EQ(top(), "ShopUI");
        EXPECT_EQ(events, std::vector<std::string>{"OpenSimpleShopUI"});
        EXPECT_EQ(last["OpenSimpleShopUI"]["From"], c.from);
        Quorrel::UIHelp::Close("ShopUI");
        // The next button can be tapped only when the game screen is on top again and the shop has
        // finished closing.
        ASSERT_TRUE(h->runUntil([&] { return top() == "GameUI"; }, 2));
        h->step(30);
    }
}

TEST_F(GameUITest, TakeOutSendsItsMessageBeforeTheChargeAndAFailedOneChargesNothing) {
    wallet(500, 0, 1, 0);
    start(12);
    ASSERT_TRUE(h->tap(kMagnet));  // an empty tray: nothing to take out
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Grid), 1);

    pickOne();
    ASSERT_TRUE(h->tap(kMagnet));
    // The tutorial's message comes before the tool event, so a listener hears of the press before
    // the item is charged.
    EXPECT_EQ(events, (std::vector<std::string>{"bus:PressGrid", "Grid"}));
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Grid), 0);
    EXPECT_EQ(trayTiles(), 0u);
}

// The tutorial's first step waits for a take-out: only a press the tool answers may ask for it.
TEST_F(GameUITest, TakeOutOnItsTutorialLevelAsksForTheTutorialFirstAndIsFree) {
    wallet(0, 1, 1, 0);
    start(kGridGuideLevel);
    ASSERT_TRUE(h->tap(kMagnet));
    EXPECT_TRUE(events.empty()) << "an empty tray";
    ASSERT_TRUE(h->tap(kHint));
    // The hint has filled the tray with one complete triple, which is about to clear. None of its
    // tiles counts as free to take out, so the press must be ignored although the tray holds three
    // tiles.
    ASSERT_EQ(level().tray.FreeCount(), 0);
    ASSERT_EQ(trayTiles(), 3u);
    events.clear();
    ASSERT_TRUE(h->tap(kMagnet));
    EXPECT_TRUE(events.empty()) << "a tray of one complete triple";
    ASSERT_TRUE(h->runUntil([] { return trayTiles() == 0; }, 5));

    pickOne();
    ASSERT_TRUE(h->tap(kMagnet));
    // The guide is asked for before the press is announced. No "Grid" event follows and the stock
    // stays at 1, because the press is free on this level.
    EXPECT_EQ(events, (std::vector<std::string>{"bus:LevelGridGuide", "bus:PressGrid"}));
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Grid), 1);
    EXPECT_TRUE(h->find("GameUI/ButtonContainer/MagnetSlot/Magnet/MagnetBtn/FreeObj")->activeSelf());
}

TEST_F(GameUITest, ShuffleClosesTapsUntilTheTilesHaveMoved) {
    // Exactly the price of one shuffle, so the purchase goes through and leaves 0 coins.
    wallet(60, 0, 0, 0);
    start(12);
    ASSERT_TRUE(h->tap(kShuffle));
    EXPECT_FALSE(GameCtrl::Instance().canClick);
    EXPECT_EQ(events, (std::vector<std::string>{"bus:PressShuffle", "Shuffle"}));
    EXPECT_EQ(last["Shuffle"]["CostCash"], 60);
    EXPECT_EQ(player().Cash, 0);
    ASSERT_TRUE(h->tap(kHint));  // no hint in stock, no coins: still nothing opens while closed
    EXPECT_NE(top(), "ShopUI");
    EXPECT_TRUE(h->runUntil([] { return GameCtrl::Instance().canClick; }, 3));
}

TEST_F(GameUITest, StartOpensTapsInThreePhasesAndShowsTheTitle) {
    wallet(500, 1, 1, 1);
    playing(12);
    auto& ctrl = GameCtrl::Instance();
    ctrl.IsPopupFinish = false;
    Quorrel::UIHelp::Open("GameUI");
    // A third of a second is enough for the screen to open, yet it must stay in its waiting phase
    // as long as the pass is not finished.
    h->step(20);
    // Waiting for the start's pop-ups: no taps, no board yet.
    EXPECT_EQ(h->find("GameUI/topBar/LevelText")->get<engine::Text>()->text(), "Level 12");
    EXPECT_FALSE(ctrl.canClick);
    EXPECT_FALSE(ctrl.touchIgnoreAnim);
    EXPECT_EQ(Quorrel::TileRegion::instance->level(), nullptr);

    ctrl.IsPopupFinish = true;
    ASSERT_TRUE(h->runUntil([&] { return ctrl.touchIgnoreAnim; }, 1));
    // The opening plays: tiles only.
    EXPECT_FALSE(ctrl.canClick);
    ASSERT_NE(Quorrel::TileRegion::instance->level(), nullptr);
    // The guide's start message goes out together with the board, not when the screen opens.
    EXPECT_EQ(events, std::vector<std::string>{"bus:LevelGuideStart"});
    ASSERT_TRUE(h->runUntil([&] { return ctrl.canClick; }, 1));
    EXPECT_FALSE(ctrl.touchIgnoreAnim);
}

TEST_F(GameUITest, AStartLeftDuringItsPopupsNeverStartsTheBoard) {
    playing(12);
    auto& ctrl = GameCtrl::Instance();
    ctrl.IsPopupFinish = false;
    Quorrel::UIHelp::Open("GameUI");
    h->step(5);
    // isGaming is cleared before the pass ends. In the opposite order the screen could already
    // have begun the board by the time the quit is seen.
    ctrl.isGaming = false;  // quit while the pop-ups showed
    ctrl.IsPopupFinish = true;
    h->step(60);
    EXPECT_EQ(Quorrel::TileRegion::instance->level(), nullptr);
    EXPECT_FALSE(ctrl.canClick);
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

TEST_F(GameUITest, TitlesOfARegularAndADailyLevel) {
    auto& ctrl = GameCtrl::Instance();
    // A daily title is the short month and the day without a leading zero or a year. The time is
    // ignored: 23:59 on 30 September is still "Sep 30".
    const struct {
        Quorrel::PuzzleType type;
        Vastrel::DateTime day;
        const char* title;
    } cases[] = {{Quorrel::PuzzleType::Regular, {}, "Level 12"},
                 {Quorrel::PuzzleType::DC, Vastrel::DateTime(2024, 1, 7), "Jan 7"},
                 {Quorrel::PuzzleType::DC, Vastrel::DateTime(2025, 9, 30, 23, 59), "Sep 30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        playing(12);
        // playing() prepares a regular level, so type and day are replaced after it and before the
        // screen opens and writes its title.
        ctrl.PlayingType = c.type;
        ctrl.DCDate = c.day;
        ctrl.IsPopupFinish = false;  // the title shows while the start's pop-ups still run
        Quorrel::UIHelp::Open("GameUI");
        h->step(2);
        EXPECT_EQ(h->find("GameUI/topBar/LevelText")->get<engine::Text>()->text(), c.title);
        Quorrel::UIHelp::Close("GameUI");
        h->step(30);
    }
}

TEST_F(GameUITest, SunCounterShowsEventPointsAsSunsOfTheLevelsTotal) {
    GameUI* ui = start(12);
    ASSERT_TRUE(ui->levelData.has_value());
    EXPECT_EQ(ui->sunNode->activeSelf(), ui->levelData->goldenTotalCount > 0);
    // The total is set by hand, so the test does not depend on how many suns the table gives level
    // 12.
    ui->levelData->goldenTotalCount = 4;
    GameCtrl::Instance().activityScoreMulti = 2;  // double score: one sun is worth two points
    Quorrel::LogicMng::Instance().RedUzavLogic.gameScore = 2;
    // Changing the fields does not redraw anything; this call does. 2 points at 2 points a sun
    // make 1 sun, shown as "1/4".
    ui->updateGoldenCount();
    EXPECT_TRUE(ui->sunNode->activeSelf());
    EXPECT_EQ(ui->sunText->text(), "1/4");
}

TEST_F(GameUITest, SettingsAndShopDoNothingWhileTheFirstTutorialRuns) {
    wallet(0, 0, 0, 0);
    start(12);
    // Any tap is open by now, so the tutorial alone can hold the button back. The same tap after
    // the type is reset proves it.
    Quorrel::LogicMng::Instance().GuideLogic.curType = Quorrel::GuideType::Freshman;
    ASSERT_TRUE(h->tap(kShop));
    h->step();
    EXPECT_EQ(top(), "GameUI");
    EXPECT_TRUE(events.empty());
    Quorrel::LogicMng::Instance().GuideLogic.curType = Quorrel::GuideType::Invalid;
    ASSERT_TRUE(h->tap(kShop));
    h->step();
    EXPECT_EQ(top(), "ShopUI");
}

TEST_F(GameUITest, AnyKeyOrTouchPostponesTheToolButtonsIdleJump) {
    wallet(500, 1, 1, 1);
    GameUI* ui = start(12);
    // Five tiles of five types complete no triple, so they all stay in the tray while the idle
    // time runs.
    for (int i = 0; i < 5; ++i) pickDifferentType();
    other().itemUseNum = {{Quorrel::ItemType::Hint, 4}};
    auto jumping = [&] { return ui->HintItem->anim->currentStateName() == "itemJump"; };
    // A key held down for 20 s: the player is there, nothing jumps.
    h->keyDown(' ');
    // 20 s at 60 steps a second, longer than the idle time measured below, so an ignored key would
    // show as a jump here.
    h->step(20 * 60);
    EXPECT_FALSE(jumping());
    h->keyUp(' ');
    // The wait counts from the release of the key: nothing in the first 14.5 s, then a jump within
    // the next second, so about 15 s in all. Had the held key not counted, the jump would come
    // much sooner.
    EXPECT_FALSE(h->runUntil(jumping, 14.5));
    EXPECT_TRUE(h->runUntil(jumping, 1.0));
}

}  // namespace

namespace {

const std::string kVideo = "GameUI/ButtonContainer/rewardedVideoWidget/RVBtn";

TEST_F(GameUITest, FreeCoinsButtonShowsWhenAVideoMayBeWatchedAndATapAsksForOne) {
    // The ads are installed before the screen opens, with no video ready at first, so the button
    // starts out hidden.
    const auto ads = adtest::installAds();
    GameUI* ui = start(12);
    EXPECT_FALSE(ui->rewardedVideoWidget->node()->activeSelf()) << "no video ready";
    Quorrel::UIHelp::Close("GameUI");
    h->step(30);

    // The screen is closed and opened again around this change, so the button is judged on a fresh
    // start.
    ads->setRewardedAvailable(true);
    Quorrel::DataMng::Instance().OtherData.IsRVShowMeAgain = false;
    ui = start(12);
    ASSERT_TRUE(ui->rewardedVideoWidget->node()->activeSelf());
    ui->setWidgetCanClick(false);  // as during the start sequence
    // The tap does reach the button, as tap() returns true, but it must not ask for a video while
    // the widget is locked.
    ASSERT_TRUE(h->tap(kVideo));
    EXPECT_EQ(adtest::count(*ads, "showRewardedVideo"), 0);
    ui->setWidgetCanClick(true);
    ASSERT_TRUE(h->tap(kVideo));
    EXPECT_EQ(adtest::count(*ads, "showRewardedVideo"), 1);
}

TEST_F(GameUITest, InLevelAdShowsItsNoticeThenAsksForTheInterstitialThenHandsBack) {
    GameUI* ui = start(12);
    adtest::InterstitialSpy spy;
    // The spy has to listen before ShowAd, or the request could go by unseen.
    spy.attach();
    int ended = 0;
    ui->ShowAd([&] { ++ended; });
    h->step();
    EXPECT_TRUE(ui->animAdIsComming->node()->activeSelf());
    EXPECT_EQ(ui->animAdIsComming->currentStateName(), "tip_appear");
    EXPECT_TRUE(spy.requests.empty());
    // The callback comes last, when the notice has played and the request has been made; it is the
    // caller's sign to go on and must run once.
    ASSERT_TRUE(h->runUntil([&] { return ended == 1; }, 5));
    EXPECT_EQ(spy.requests, std::vector<std::string>{"InLevel"});
    EXPECT_FALSE(ui->animAdIsComming->node()->activeSelf());
}

TEST_F(GameUITest, ClearPlaysItsStateAndDropsTheLevel) {
    GameUI* ui = start(12);
    ui->clear();
    h->step();
    EXPECT_EQ(ui->GetAnimator()->currentStateName(), "Clear");
    // levelData is empty from here on, so code that runs after clear() must check it before
    // reading.
    EXPECT_FALSE(ui->levelData.has_value());
}

}  // namespace
