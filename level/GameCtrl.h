#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/content/MatchLevelData.h"
#include "engine/core/Task.h"
#include "foundation/clock/DateTime.h"
#include "foundation/data/ItemType.h"
#include "level/Game.h"
#include "level/PuzzleType.h"
#include "ui/CheckPopUpkCondition.h"

namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

/// The one level controller: starts regular and daily levels with a life at stake, holds the
/// per-level state the board, the in-game screen and the live events read, settles a won
/// level, continues, restarts and leaves. It owns no screen: "GameUI" and "LevelclearUI" are
/// opened by name.
///
/// startOvalo, startDCOvalo, finish, nextLevel, restartGame and ClearTiles run on as detached
/// tasks; their callers never wait for them.
class GameCtrl {
  public:
    /// Created on first use, never destroyed.
    static GameCtrl& Instance();

    /// Back to no level ever started; the registry calls it last.
    void Init();
    /// Tests only: every field back to its first value, the ad timer cancelled.
    void ResetForTest();

    // Starting.
    /// The player's current regular level; the flag changes nothing.
    void startOvalo(bool bFromMain);
    /// Regular level `id`; refused while a level runs.
    void startOvaloByLevelId(int id, int startLife);
    /// The daily challenge of `date`'s day; a day already done opens the home screen instead.
    void startDCOvalo(Vastrel::DateTime date);
    /// The daily level of `date`; refused while a level runs.
    void startDCOvaloByDate(Vastrel::DateTime date, int startLife);
    /// The DCLevel row a day plays (1-based); -1, with an error logged, when the table has no row.
    int CalcLevelId(const std::string& ymdDate);
    /// Raises "LevelStart" once the in-game screen starts the board.
    void triggerStartTrackEvent();
    /// Fresh per-level state for a start.
    void initGameParams();
    /// Marks the life at stake when `count` lives are there (or unlimited lives run).
    bool checkDelPlayLife(int count);
    /// The running level's content, built again from its tables; none, with the level logged,
    /// when it has no row, a broken stage text or a stack overlapping another tile.
    std::optional<MatchLevelData> buildMatchLevelData();
    /// A start that got no content undoes itself: the life at stake released, no level running,
    /// "GameUI" closed, the home screen open. The in-game screen calls it when its rebuild fails.
    void abandonStart();

    // Ending.
    /// Settles a won level, then opens the level-clear screen after `delayTime` and the interstitial.
    void finish(float delayTime);
    /// Empties board and tray after one second.
    void ClearTiles();
    /// Continue after a won level: the next regular level, or home after a daily one.
    void nextLevel(bool ShowRV);
    /// Starts the running level again with a new life at stake.
    void restartGame();
    /// Leaves the running level, multi-touch on again; reports it when `isTrack` and the start
    /// was reported. The life at stake is the caller's to charge.
    void Quit(bool isTrack);
    /// The in-game screen's clear animation (the level-clear screen's opening).
    void Clear();

    // Wallet helpers of the lives screen.
    /// The piggy bank is on offer: not bought and part of this build.
    bool checkHasPiggyBank() const;
    bool checkCanExchangeFullLife() const;
    /// Buys a full set of lives with coins; false, changing nothing, when the coins fall short.
    bool exchangeFullLife();
    void rvAddLife();

    // The daily level's interstitial, every GameConfig::DC::ShowAdInterval() seconds of real time.
    void CreateDCAdTimer();
    void CancelDCAdTimer();

    // Questions of the other features.
    /// A regular level runs.
    bool isPlayingRegular() const;
    /// The running or last level is a daily one.
    bool isInDC() const;
    /// More than four tiles outside complete triples are in the running level's tray.
    bool checkItemHint() const;
    /// `type` is the most used tool (ties go to the take-out tool) and the tray is burdened.
    bool checkMaxItemHint(ItemType type) const;

    /// The running level's objects, its tap statistics read through the running board.
    Game game;
    /// The running or last level: the regular level number or the daily level's row id.
    int PlayingLevelId = 0;
    /// Kept after the level ends until the next start.
    PuzzleType PlayingType = PuzzleType::None;
    /// Lives before the running level's life was put at stake.
    int startLife = 0;
    /// "LevelStart" was raised for the running level; a quit is reported only after it.
    bool isTriggerStart = false;
    /// The day of the running or last daily level; the daily page opens on it.
    Vastrel::DateTime DCDate;
    /// Levels already cleared on the daily level's day + 1.
    int DCdayLevel = 0;
    /// The running level's content; kept after it ends.
    std::optional<MatchLevelData> matchLevelData;
    /// A level runs.
    bool isGaming = false;
    /// The pop-up pass after the start is over; the in-game screen waits for it.
    bool IsPopupFinish = false;
    /// Taps on the board and the in-game buttons are open.
    bool canClick = false;
    /// Taps on tiles pass while the in-game screen's opening animation plays.
    bool touchIgnoreAnim = false;
    /// Time budget and time left of a timed daily level; no level is timed in this build.
    float AllDCTime = 0;
    float LeftDCTime = 0;
    /// Coins the piggy bank gained from the last won level.
    int piggyBankGet = 0;
    /// Unlimited lives ran when the level started.
    bool isUnlimitedLife = false;
    /// 2 while a double-score window ran at the level's start, else 1.
    int activityScoreMulti = 1;
    /// The daily level's interstitial timer, or none.
    std::shared_ptr<Vastrel::TavoTimer> DCShowAdTimer;
    /// The difficulty chosen for the running regular level; 0 when none was chosen.
    float darkDiff = 0;
    /// Written by the development tools' level check only: the play is paused, and the
    /// seconds played.
    bool isPause = false;
    float currentTime = 0;

  private:
    GameCtrl();

    engine::Task<void> startOvaloAsync(bool bFromMain);
    engine::Task<void> startDCOvaloAsync(Vastrel::DateTime date);
    engine::Task<void> finishAsync(float delayTime);
    engine::Task<void> clearTilesAsync();
    engine::Task<void> nextLevelAsync(bool ShowRV);
    engine::Task<void> restartGameAsync();
    /// The pop-up pass every start ends with, then IsPopupFinish.
    engine::Task<void> popUpAfterStart(CheckPopUpkCondition condition);
    /// Fills the daily fields of a level event.
    template <class Event>
    void fillDCFields(Event& e) const;
    /// The ad timer fired: the in-game screen shows its interstitial, then the timer re-arms.
    void onDCAdTimer();
};

}  // namespace Quorrel
