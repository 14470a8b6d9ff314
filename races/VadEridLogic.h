#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "events/ActivityInfo.h"
#include "events/GActivity.h"
#include "races/PlayerScore.h"

namespace Quorrel {

class VadEridData;

/// The Zir Oder race: inside an event window the player joins a room, each won level is one
/// step towards the target and the first three to reach it are paid. Several races may follow
/// one another in one window. The status is worked out, never ticked: from the saved record,
/// the clock and the coordinator's choice of race.
class VadEridLogic {
  public:
    /// A fresh run: the old countdown cancelled, the shown scores taken from the saved rows.
    void Init();
    void RegisterEvents() {}
    /// The coordinator's delivery of the current and the next window; nothing without both.
    void initActivityInfoData(const ActivityInfo* currentActivity, const ActivityInfo* nextActivity);
    /// Called by the coordinator when Zir Oder is the race to run.
    void initActivityStatus();
    void initStatus();
    /// Re-evaluates the status; re-entrant, as the status object calls it on every change and
    /// when its countdown ends.
    void updateStatus();
    /// The race has ended: the player or three members reached the target, or its window is over.
    bool updateStatusResult() const;
    /// Takes a new window number over: the race data cleared and the start dialog due.
    void initActivityTimes();

    /// After every won level, regular or daily: one step while the race runs.
    void UpdateGameScoreAdd();
    bool checkLevelClearActive() const;

    engine::Task<bool> C2SJoin();
    /// Uploads the absolute score; skipped while an upload is in flight.
    engine::Task<bool> C2SUpdateScore(int score);
    engine::Task<bool> C2SGetRankList();
    /// A server reply: the table rebuilt (unless the list is empty), then the status re-evaluated.
    void UpdateRankList(std::vector<PlayerScore> scores);
    /// Settles the race, paying the player's place once; returns the coins paid.
    int AddMyRankRewardData();
    void refreshSelfNickNameAndAvatarIndex();

    bool IsNeedToShowStart() const;
    /// Opens "VadEridStartUI" while the race is Ready.
    void ShowStart();
    bool IsNeedToShow() const;
    /// Opens "VadEridUI" while the race shows its result.
    void Show();

    VadEridData& GetCurrentRankData() const;
    /// The countdown's seconds, halves to even.
    int getDurationLeftTime() const;

    GActivity activity{GActivityType::VadErid, GActivityStatus::None};
    /// The score last shown per room member, for the room window's animation.
    std::map<std::string, int> lastScoreDic;
    bool needPopResult = false;
    bool isScoreNetwork = false;

  private:
    static VadEridData& data();
    void set(GActivityStatus status, float seconds);
    // Counts the runs so a reply to an earlier run changes nothing in this one.
    int run = 0;
};

}  // namespace Quorrel
