/*
 * Tests the level controller's own rules: starting, winning, quitting, restarting and the daily
 * levels. The fixture does the in-game screen's part by hand, so the order is start, wait for the
 * level-start pass, beginBoard, then taps or finish. A start marks one life as at stake; a win
 * releases it, and a reload of the player record while the mark stands charges it. Many tests
 * therefore drop the loaded data and read it again to see what was really saved. Bus messages,
 * screens and ads go into one recording, so their order can be compared as plain text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/GameBoardHost.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "daily/DCLogic.h"
#include "engine/core/Time.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/StorageHelp.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/TestPopUp.h"
#include "ui/UIHelp.h"

using Quorrel::PuzzleType;
using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

// Leaves the screen's work to beginBoard(), so a test can stop between the start and the board and
// look at the controller alone.
class GameCtrlTest : public leveltest::LevelFlowTest {
  protected:
    /// Starts through the entry the home screen uses and waits for the level-start pass.
    void startRegular() {
        ctrl().startOvalo(true);
        // The pass takes several steps, and a board may only begin after it; returning earlier
        // would let beginBoard() run ahead of the start.
        ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    }
    void startDaily(DateTime day) {
        ctrl().startDCOvalo(day);
        ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    }
    /// What the in-game screen does once the level-start pass is over: reports the start and
    /// hands the content to the board, taps open.
    void beginBoard() {
        // Call this only after a start that found content, since matchLevelData is dereferenced.
        // The start is reported before the board begins, and taps open last, so that none arrives
        // before there are tiles.
        ASSERT_NE(Quorrel::TileRegion::instance, nullptr);
        ctrl().triggerStartTrackEvent();
        Quorrel::TileRegion::instance->Begin(host, *ctrl().matchLevelData);
        ctrl().canClick = true;
        h->step();
    }
    static std::vector<int> tileIds() {
        std::vector<int> ids;
        for (const auto* t : Quorrel::TileRegion::instance->level()->board.AllMatchTiles)
            ids.push_back(t->id);
        return ids;
    }
    /// The player record as the next process would load it.
    static void reloadPlayer() {
        // The next player() or dc() call loads from storage, so a change that was never saved is
        // lost here. Loading also settles a life still at stake, which is why the tests look at
        // the life count after it.
        Quorrel::DataMng::ResetForTest();
        Vastrel::Data::StorageHelp::ResetForTest();
    }
    // Has the same form as the day keys in Date2Day and as the YmdDate field of the win event.
    static std::string today() { return DateTimeUtil::Now().ToString("yyyyMMdd"); }
    /// What finish is heard doing, in order.
    std::vector<std::string> finishSequence() const {
        return sequence({"bus Level", "bus Screen LevelclearUI", "ad "});
    }

    // Belongs to the fixture so that it lasts for the whole test and not just for the call that
    // hands it to the board.
    Quorrel::GameBoardHost host;
};

// A level to win and the coins that win must put into the piggy bank.
struct RegularWin {
    int level;
    int deposit;
};

TEST_F(GameCtrlTest, GameCtrlFinishRegularRaisesSuccBeforeTheLevelUpAndFillsThePiggyBankAboveSix) {
    // Level 6 is the lowest that deposits, so 6 and 5 test both sides of the limit: 50 coins
    // against none.
    for (const RegularWin c : {RegularWin{6, 50}, RegularWin{5, 0}}) {
        SCOPED_TRACE(c.level);
        setPlayer(c.level, 5);
        // Starting from an empty bank makes BankCash after the win equal to the deposit itself.
        player().BankCash = 0;
        startRegular();
        EXPECT_TRUE(atStake());
        beginBoard();
        const int tile = tileIds().at(0);
        // Drops what the start recorded, so the sequence checked below begins with the win.
        forget();

        // The 0.5 s delay splits the win in two: settling happens before the call returns, while
        // the ad and the level-clear screen follow later.
        ctrl().finish(0.5f);
        // The settling part runs inside the call: released, deposited, no level running, and
        // the interstitial still to come after the delay.
        EXPECT_FALSE(atStake());
        EXPECT_FALSE(ctrl().isGaming);
        EXPECT_EQ(player().BankCash, c.deposit);
        EXPECT_EQ(ctrl().piggyBankGet, c.deposit);
        EXPECT_EQ(interstitials(), 0);

        ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
        // Board and tray are emptied a second after the win, beside the rest.
        EXPECT_NE(Quorrel::TileRegion::instance->TileOf(tile), nullptr);
        // 40 steps are about 0.67 s; added to the 0.5 s already waited, that passes the one second
        // after which the tiles go.
        h->step(40);
        EXPECT_EQ(Quorrel::TileRegion::instance->TileOf(tile), nullptr);
        const std::string won = std::to_string(c.level), next = std::to_string(c.level + 1),
                          bank = std::to_string(c.deposit);
        // The bank figures give the order away: both level messages still see 0, so they go out
        // before the deposit, and the screen then sees the full amount. For level 6 the lines read
        // level 6, then 7, the ad, and 7 with 50.
        EXPECT_EQ(finishSequence(), (std::vector<std::string>{
                                        "bus LevelSucc level=" + won + " bank=0",
                                        "bus LevelUp level=" + next + " bank=0",
                                        "ad " + kWinAd,
                                        "bus Screen LevelclearUI level=" + next + " bank=" + bank,
                                    }));
        EXPECT_EQ(last("LevelSucc")["FinishEnergy"], 5);
        EXPECT_TRUE(last("LevelSucc")["YmdDate"].is_null());
        EXPECT_EQ(player().Level, c.level + 1);
        // A mark left behind would cost a life in this reload, so Life staying at 5 proves that
        // the release was saved too.
        reloadPlayer();
        EXPECT_EQ(player().Level, c.level + 1) << "saved";
        EXPECT_EQ(player().Life, 5) << "a won level costs no life";
        // Both screens are closed so that the next case cannot find this one's level-clear screen
        // already open.
        Quorrel::UIHelp::Close("LevelclearUI");
        Quorrel::UIHelp::Close("GameUI");
        h->step(30);
    }
}

// The chapter box belongs to the win: its coins are in the same save as the raised level, before
// the level-clear screen has shown anything.
TEST_F(GameCtrlTest, GameCtrlFinishPaysTheChapterBoxInTheSaveOfTheWin) {
    setLevels({{9, leveltest::kTriple}, {10, leveltest::kTriple}, {20, leveltest::kTriple}});
    constexpr int kFull = std::numeric_limits<int>::max();
    // Levels 10 and 20 pay a box of 50 coins and level 9 pays none. In the last case 50 coins meet
    // a wallet with room for 10, so it stops at the largest int instead of wrapping round to a
    // negative sum.
    struct BoxCase {
        int level;
        int cash;
        int after;
    };
    // A wallet near the top of int stops there, as every other wallet change does.
    for (const BoxCase c : {BoxCase{10, 100, 150}, BoxCase{9, 100, 100}, BoxCase{20, 100, 150},
                            BoxCase{10, kFull - 10, kFull}}) {
        SCOPED_TRACE(c.level);
        setPlayer(c.level, 5);
        player().Cash = c.cash;
        player().Save();
        startRegular();
        beginBoard();
        ctrl().finish(0);
        // Even with no delay the screen opens after finish has returned, yet the coins are already
        // in the wallet at this point.
        EXPECT_FALSE(isOpen("LevelclearUI"));
        EXPECT_EQ(player().Cash, c.after);
        ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
        reloadPlayer();
        EXPECT_EQ(player().Level, c.level + 1);
        EXPECT_EQ(player().Cash, c.after) << "saved with the win";
        Quorrel::UIHelp::Close("LevelclearUI");
        Quorrel::UIHelp::Close("GameUI");
        h->step(30);
    }
}

TEST_F(GameCtrlTest, GameCtrlRoadFromASavedLevelSixTappedToAWinIntoTheLevelClearScreen) {
    setPlayer(6, 5);
    startRegular();
    beginBoard();
    // The win comes from the tiles themselves here: no test code calls finish, the completed match
    // has to.
    for (int id : tileIds()) ASSERT_TRUE(h->tap("Tile" + std::to_string(id)));
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 5));
    EXPECT_EQ(sequence({"bus Level", "bus Screen LevelclearUI", "ad "}), levelSixWon());
    EXPECT_EQ(top(), "LevelclearUI");
    EXPECT_FALSE(ctrl().canClick);
}

TEST_F(GameCtrlTest, GameCtrlFinishDailyWinRecordsTheDayAndFillsThePiggyBankAtAnyLevel) {
    setPlayer(3, 5);
    startDaily(DateTimeUtil::Now());
    EXPECT_EQ(ctrl().PlayingType, PuzzleType::DC);
    // The row is picked by the day and not by the player's level, which is 3 here.
    EXPECT_EQ(ctrl().PlayingLevelId, 1) << "the first day ever played plays row 1";
    EXPECT_EQ(ctrl().DCdayLevel, 1);
    EXPECT_EQ(dc().Date2Day.at(today()), 0);
    EXPECT_EQ(dc().LastPlayYMD, today());
    ASSERT_TRUE(ctrl().matchLevelData);
    EXPECT_EQ(ctrl().matchLevelData->limitTime, 90);
    EXPECT_TRUE(ctrl().DCShowAdTimer);
    EXPECT_EQ(top(), "GameUI");
    forget();

    ctrl().finish(0.5f);
    EXPECT_FALSE(ctrl().DCShowAdTimer) << "the in-level ad ends with the level";
    EXPECT_EQ(dc().GetLevel(today()), 1);
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
    // No LevelUp appears and the level stays at 3, because a daily win does not raise the regular
    // level. The 50 coins are paid although level 3 is below the limit for regular wins.
    EXPECT_EQ(finishSequence(), (std::vector<std::string>{
                                    "bus LevelSucc level=3 bank=0",
                                    "ad " + kWinAd,
                                    "bus Screen LevelclearUI level=3 bank=50",
                                }));
    const auto succ = last("LevelSucc");
    EXPECT_EQ(succ["YmdDate"], today());
    // Step is the number of levels cleared on that day, this win included.
    EXPECT_EQ(succ["Step"], 1);
    EXPECT_EQ(succ["IsToday"], true);
    reloadPlayer();
    EXPECT_EQ(dc().GetLevel(today()), 1) << "saved";
    EXPECT_EQ(player().Level, 3);
}

TEST_F(GameCtrlTest, GameCtrlDailyMendContinueAfterADailyWinGoesHomeWithNothingAtStake) {
    setPlayer(30, 5);
    startDaily(DateTimeUtil::Now());
    ctrl().finish(0);
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));

    // After a regular win the same call starts the next level; after a daily win it goes to the
    // home screen, so no new life may be marked.
    ctrl().nextLevel(false);
    ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 2));
    h->step(30);
    EXPECT_FALSE(isOpen("GameUI"));
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_FALSE(atStake());
    reloadPlayer();
    EXPECT_EQ(player().Life, 5);
}

TEST_F(GameCtrlTest, GameCtrlLifeAtStakeMarkedAtStartsChargedByAReloadNeverByQuit) {
    setPlayer(5, 5);
    startRegular();
    EXPECT_TRUE(atStake());
    // The lives are noted at the start, and StartEnergy in the start event reports the same
    // number.
    EXPECT_EQ(ctrl().startLife, 5);
    ctrl().triggerStartTrackEvent();
    EXPECT_EQ(last("LevelStart")["StartEnergy"], 5);

    ctrl().Quit(true);
    EXPECT_TRUE(atStake()) << "the menu charges it, not Quit";
    EXPECT_EQ(player().Life, 5);
    EXPECT_EQ(last("LevelQuit")["FinishEnergy"], 5);
    h->step(2);
    reloadPlayer();  // the app ended with the life at stake
    // The one life at stake is taken while loading: 5 becomes 4. The mark goes with it, so a
    // further load would not charge again.
    EXPECT_EQ(player().Life, 4);
    EXPECT_FALSE(atStake());

    // A restart marks again; the win releases it, so the next load charges nothing.
    startRegular();
    ctrl().restartGame();
    // IsPopupFinish may still be true from the first start, so the wait also asks for the screen
    // to be open.
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish && isOpen("GameUI"); }, 3));
    EXPECT_TRUE(atStake());
    EXPECT_EQ(ctrl().PlayingLevelId, 5);
    ctrl().finish(0);
    h->step(2);
    reloadPlayer();
    EXPECT_EQ(player().Life, 4);
}

TEST_F(GameCtrlTest, GameCtrlLifeAtStakeNothingIsMarkedWhileUnlimitedLivesRun) {
    // With zero lives in stock the start can succeed only through the unlimited time added next.
    setPlayer(6, 0);
    player().addUnlimitedLifeTime(60);
    startRegular();
    EXPECT_TRUE(ctrl().isGaming) << "no lives needed";
    EXPECT_FALSE(atStake());
    ctrl().triggerStartTrackEvent();
    // While unlimited lives run, the energy fields carry -1 in place of a count, in the start
    // event and in the win event alike.
    EXPECT_EQ(last("LevelStart")["StartEnergy"], -1);
    ctrl().finish(0);
    EXPECT_EQ(last("LevelSucc")["FinishEnergy"], -1);
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));

    ctrl().nextLevel(false);  // continue: the next level, still nothing at stake
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    EXPECT_EQ(ctrl().PlayingLevelId, 7);
    EXPECT_FALSE(atStake());
}

TEST_F(GameCtrlTest, GameCtrlStartsRefuseWhileALevelRunsButMarkAndAskThePopUpsAgain) {
    setPlayer(5, 5);
    startRegular();
    ASSERT_TRUE(ctrl().isGaming);

    // With the level raised to 6, a second start that wrongly went through would show as
    // PlayingLevelId 6.
    player().Level = 6;
    // Takes the mark away by hand; atStake() being true afterwards can then come only from the
    // refused start.
    player().gameClearDelLife();
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, true);
    ctrl().startOvalo(true);
    h->step(5);
    EXPECT_EQ(ctrl().PlayingLevelId, 5) << "no second level";
    EXPECT_TRUE(atStake());
    EXPECT_EQ(top(), "DCRecommendUI") << "the level-start pop-ups are asked again";
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, false);
    Quorrel::UIHelp::Close("DCRecommendUI");
    h->step(5);

    ctrl().startDCOvalo(DateTimeUtil::Now());
    h->step(5);
    EXPECT_EQ(ctrl().PlayingType, PuzzleType::Regular);
    EXPECT_FALSE(ctrl().DCShowAdTimer);
    // The refused daily start must not enter the day either, as a new entry would shift the
    // ordinals that pick the rows of later days.
    EXPECT_TRUE(dc().Date2Day.empty());
}

TEST_F(GameCtrlTest, GameCtrlAbandonedStartAQuitDuringTheStartPassIsNotReported) {
    setPlayer(5, 5);
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::DCRecommendUI, true);  // holds the level-start pass open
    ctrl().startOvalo(true);
    ASSERT_TRUE(h->runUntil([] { return top() == "DCRecommendUI"; }, 2));
    EXPECT_FALSE(ctrl().IsPopupFinish);

    ctrl().Quit(true);
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_TRUE(atStake()) << "the quit's caller charges it";
    Quorrel::UIHelp::Close("DCRecommendUI");
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 2));
    h->step(10);
    // True asks Quit to report, but the start itself was never reported, so a LevelQuit here would
    // have no LevelStart to go with it.
    EXPECT_EQ(sequence({"bus LevelQuit", "bus LevelStart"}), std::vector<std::string>{});
}

// A start that has to fail, with the reason as its name. For daily cases the level is of no use,
// and dailyText is what the single daily row holds.
struct NoContent {
    const char* name;
    bool daily;
    int level;
    const char* dailyText = "0^0^x^1";
};

// A level without a row, with a broken stage text or with a stack overlapping another tile
// starts nothing and costs nothing.
TEST_F(GameCtrlTest, GameCtrlNoContentStartUndoesItself) {
    const char* overlapping = "0^0^0^1&0^2^0^1&0^4^0^1|5^1^2%2%2^0";
    for (const NoContent c :
         {NoContent{"no row", false, 9}, NoContent{"broken text", false, 5},
          NoContent{"broken daily text", true, 0}, NoContent{"overlapping stack", false, 7},
          NoContent{"overlapping daily stack", true, 0, overlapping}}) {
        SCOPED_TRACE(c.name);
        // Level 9 is left out on purpose for the case without a row; level 6 is the one with
        // playable content.
        setLevels({{5, "0^0^x^1"}, {6, leveltest::kTriple}, {7, overlapping}});
        auto table = std::make_unique<Quorrel::DCLevelTable>("DCLevel");
        table->CreatePlainTable(std::string("Id\tTime\tContent\tSeed\n1\t90\t") + c.dailyText + "\t\n");
        Quorrel::GameTable::SetTableForTest(std::move(table));
        setPlayer(c.level, 5);
        if (c.daily)
            ctrl().startDCOvalo(DateTimeUtil::Now());
        else
            ctrl().startOvalo(false);
        // Half a second lets the failed start run its course, through the undo and on to the home
        // screen.
        h->step(30);
        EXPECT_FALSE(ctrl().isGaming);
        EXPECT_FALSE(atStake());
        EXPECT_FALSE(ctrl().DCShowAdTimer);
        EXPECT_FALSE(isOpen("GameUI"));
        EXPECT_EQ(top(), "MainUI");
        reloadPlayer();
        EXPECT_EQ(player().Life, 5);
        // The home screen must be gone before the next case, or its check for MainUI on top would
        // pass without the start having opened it.
        Quorrel::UIHelp::Close("MainUI");
        h->step(30);
    }
}

struct DayRow {
    const char* day;
    int ordinal;
    int cleared;
    int row;
};

// With three rows the expected row is (ordinal + cleared) % 3 + 1. The fourth day has ordinal 3
// and wraps to row 1; ordinal 1 with 2 cleared levels also adds up to 3 and gives row 1.
TEST_F(GameCtrlTest, GameCtrlCalcLevelIdCyclesTheRowsByTheDaysOrdinalAndItsClearedLevels) {
    for (const DayRow c :
         {DayRow{"20240101", 0, 0, 1}, DayRow{"20240102", 1, 0, 2}, DayRow{"20240103", 2, 0, 3},
          DayRow{"20240104", 3, 0, 1}, DayRow{"20240105", 1, 2, 1}}) {
        dc().Date2Day[c.day] = c.ordinal;
        dc().SetLevel(c.day, c.cleared);
        EXPECT_EQ(ctrl().CalcLevelId(c.day), c.row) << c.day;
    }
}

TEST_F(GameCtrlTest, GameCtrlDailyStartsADoneDayGoesHomeAndNoRowsStartNothing) {
    setPlayer(30, 5);
    // One cleared level makes the day done, so the start has nothing left to play and leads home.
    dc().SetLevel(today(), 1);
    ctrl().startDCOvalo(DateTimeUtil::Now());
    ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 2));
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_FALSE(atStake());
    Quorrel::UIHelp::Close("MainUI");
    h->step(30);

    setDCLevels(0);
    // Today's cleared level is removed as well; otherwise the start would be turned away for a
    // done day and the empty table would not be tested.
    dc().Date2Level.clear();
    ctrl().startDCOvalo(DateTimeUtil::Now());
    h->step(30);
    EXPECT_EQ(ctrl().CalcLevelId(today()), -1);
    EXPECT_FALSE(ctrl().isGaming);
    EXPECT_FALSE(atStake());
    EXPECT_FALSE(ctrl().DCShowAdTimer);
    EXPECT_EQ(ctrl().PlayingType, PuzzleType::None);
    EXPECT_FALSE(isOpen("GameUI"));
}

TEST_F(GameCtrlTest, GameCtrlDailyAdTimerRunsOnRealTimeAndEndsWithQuit) {
    setPlayer(30, 5);
    startDaily(DateTimeUtil::Now());
    // A handle of its own lets the test ask the timer for its state after the controller has let
    // go of it.
    auto timer = ctrl().DCShowAdTimer;
    ASSERT_TRUE(timer);
    EXPECT_FLOAT_EQ(timer->duration, 90);
    // The controller drops the timer, and the timer itself must also be stopped, or it would still
    // fire after the level was left.
    ctrl().Quit(false);
    EXPECT_TRUE(timer->IsDone());
    EXPECT_FALSE(ctrl().DCShowAdTimer);

    // A frozen game clock does not hold the next one back; with no in-game screen open it
    // shows nothing and stays done.
    startDaily(DateTimeUtil::Now());
    timer = ctrl().DCShowAdTimer;
    Quorrel::UIHelp::Close("GameUI");
    // Scale 0 stops game time, so the 91 s jump can end the 90 s timer only if that runs on real
    // time. The scale is global and is set back to 1 right after.
    engine::Time::setTimeScale(0);
    h->jump(91);
    h->step(3);
    engine::Time::setTimeScale(1);
    EXPECT_TRUE(timer->IsDone()) << "fired";
    // An empty Json means that no such event was recorded: Quit(false) leaves without a report.
    EXPECT_EQ(last("LevelQuit"), Vastrel::Data::Json()) << "not reported";
}

}  // namespace
