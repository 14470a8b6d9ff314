#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "events/ActivityInfo.h"
#include "events/GActivity.h"
#include "races/PlayerScore.h"

namespace Quorrel {

class RedUzavData;

/// The Vud Udad race: joining a room pays a start reward and starts a race of fixed length in
/// which the suns matched in won levels count; the member with the most suns at the end wins.
/// One race a window. The status is worked out from the saved record, the clock and the
/// coordinator's re-check of the race slot.
class RedUzavLogic {
  public:
    /// A fresh status object in None; the old countdown cancelled, the record untouched.
    void Init();
    void RegisterEvents() {}
    /// The coordinator's delivery of the current, the next and the following window; nothing
    /// with fewer than three.
    void initActivityInfoData(const std::vector<ActivityInfo>* infoArray);
    /// Called by the coordinator when Vud Udad is the race to run.
    void initActivityStatus();
    void initStatus();
    /// Re-evaluates the status; re-entrant, as the status object calls it on every change and
    /// when its countdown ends. The race ends by time alone.
    void updateStatus();

    /// At a level start: no suns yet.
    void initGame() {
        gameScore = 0;
        gameScoreFromLevel = 0;
    }
    /// Adds count × the level's score multiplier to the level's suns; returns what it added.
    int gameGetScore(int count);
    /// After every won level: the level's suns banked and the total uploaded while the race runs.
    void UpdateGameScoreAdd();
    void clearScoreFromLevel() { gameScoreFromLevel = 0; }
    bool checkLevelClearActive() const;

    /// Joins a room; a reply that placed the player nowhere fails and pays nothing.
    engine::Task<bool> C2SJoin();
    engine::Task<bool> C2SUpdateScore(int score);
    engine::Task<bool> C2SGetRankList();
    /// A server reply: the table rebuilt; an empty list changes nothing.
    void UpdateRankList(std::vector<PlayerScore> scores);
    /// Settles the race, paying first place once; returns the coins paid.
    int AddMyRankRewardData();
    void refreshSelfNickNameAndAvatarIndex();

    bool IsNeedToShow() const;
    /// Opens "RedUzavStartUI" while the race is Ready.
    void Show();
    bool IsNeedResultToShow() const;
    /// Opens "RedUzavUI" while the race shows its result.
    void ShowResult();

    RedUzavData& GetCurrentRankData() const;
    /// The countdown's seconds, halves to even.
    int getActivityLeftTime() const;
    int getDurationLeftTime() const { return getActivityLeftTime(); }

    GActivity activity{GActivityType::RedUzav, GActivityStatus::None};
    /// Suns of the running level, already multiplied.
    int gameScore = 0;
    /// Suns the last won level banked, for the level-clear panel.
    int gameScoreFromLevel = 0;

  private:
    static RedUzavData& data();
    void set(GActivityStatus status, float seconds);
    // Counts the runs so a reply to an earlier run changes nothing in this one.
    int run = 0;
};

}  // namespace Quorrel
