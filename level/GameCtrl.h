#pragma once

#include <optional>
#include <vector>

#include "board/LevelStat.h"
#include "board/MatchLevelData.h"
#include "foundation/clock/DateTime.h"
#include "foundation/data/ItemType.h"
#include "level/PuzzleType.h"

namespace Quorrel {

/// The one level controller. For now it holds what the analytics context, the board and the
/// tray read and write of the running level; the level flow grows around these fields.
class GameCtrl {
  public:
    /// The running level's objects.
    struct Game {
        LevelStat levelStat;
    };

    static GameCtrl& Instance();

    /// Back to no level ever started, clicks off.
    void Init();
    /// Tests only: every field back to its first value.
    void ResetForTest() { *this = GameCtrl(); }

    /// The running or last level: the regular level number or the daily level's row id.
    int PlayingLevelId = 0;
    /// Kept after the level ends until the next start.
    PuzzleType PlayingType = PuzzleType::None;
    /// A level runs.
    bool isGaming = false;
    /// Taps on the board are open.
    bool canClick = false;
    /// Taps pass while the in-game screen's opening animation plays.
    bool touchIgnoreAnim = false;
    /// The running level; empty when none runs.
    std::optional<MatchLevelData> matchLevelData;
    /// 2 while a double-score window ran at the level's start, else 1.
    int activityScoreMulti = 1;
    Game game;

    /// Starts the player's current regular level. Records the calls until the level flow takes
    /// them over.
    void startOvalo(bool fromHome);
    std::vector<bool> startOvaloCalls;
    /// More than four tiles outside complete triples are in the running level's tray.
    bool checkItemHint() const;
    /// Settles the won level after `delay` seconds. Records the calls until the level flow
    /// takes them over.
    void finish(float delay);
    std::vector<float> finishCalls;

    // Stand-ins for the in-game screen until the level flow lands; same declarations as the flow's.
    /// Raises "LevelStart" once the in-game screen starts the board.
    void triggerStartTrackEvent() {}
    /// The running level's content, built again from its tables; none, with the level logged,
    /// when it has no row or a broken stage text.
    std::optional<MatchLevelData> buildMatchLevelData();
    /// A start that got no content undoes itself.
    void abandonStart() { isGaming = false; }
    /// `type` is the most used tool (ties go to the take-out tool) and the tray is burdened.
    bool checkMaxItemHint(ItemType type) const;
    /// The day of the running or last daily level.
    Vastrel::DateTime DCDate;
    /// The pop-up pass after the start is over; the in-game screen waits for it.
    bool IsPopupFinish = false;
    /// Time budget and time left of a timed daily level; no level is timed in this build.
    float AllDCTime = 0;
    float LeftDCTime = 0;

  private:
    GameCtrl() = default;
};

}  // namespace Quorrel
