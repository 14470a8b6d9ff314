#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "events/GroupPlayerRankInfo.h"
#include "events/RankActivityStatus.h"

namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

class RankData;
class RankItemData;
class RankRewardElement;

/// The rank league: numbered periods whose windows come from the game server. From player level
/// 30 the windows are fetched; once the period's intro has been seen, every won regular level
/// above 30 adds a point and posts the absolute total, which seats the player in a group. The
/// group table keeps a drawn name and avatar per rival; at a period's end the player claims the
/// rewards of the final rank. State lives in the saved RankData; the status and its countdown are
/// announced on the bus as "StatusChange", "StatusTimerUpdate" and "StatusTimerFinished".
class RankLogic {
  public:
    RankLogic();
    ~RankLogic();
    RankLogic(const RankLogic&) = delete;
    RankLogic& operator=(const RankLogic&) = delete;

    /// Each start (and restart): forgets the run-time state, then from level 30 works the status
    /// out of the saved windows and asks for fresh ones.
    void Init();
    /// The league is open: the player level is 30 or more.
    bool CheckUnlockRank() const;
    /// Wins score: the player level is above 30.
    bool CheckPlayedRank() const;
    bool IsStatusGo() const { return CurrentStatus == RankActivityStatus::Go; }
    /// An ended period left a score the server ranked, waiting to be claimed.
    bool HasResult() const;
    RankData& GetCurrentRankData() const;

    /// Works the status out of the saved windows, score and rank; a running window restarts the
    /// countdown. "StatusChange" goes out only when the status changed.
    void refreshData();
    /// Only `Go` (re)starts the window timer; other statuses leave a running one alone.
    void StartStatusTimer(RankActivityStatus status, float duration);
    void OnTimerUpdate(float leftTime);
    /// The window's end: announces it and moves on to the next window.
    void OnTimerFinished();
    /// Moves to the next window when the current one has passed; when the new one has passed
    /// too, asks the server again after five seconds.
    engine::Task<void> ToNextRankData();
    /// Fetches the current and next windows, then refreshes. False when nothing was asked or
    /// the server answered nothing; a failed request fails the task and changes nothing.
    engine::Task<bool> C2SGetRankInfo();
    /// After a won regular level, the player level already raised: one point times the boost,
    /// posted in the background; with no window known only the windows are fetched.
    void AddRankScore(int score);
    /// Posts the saved total; the answer gives the group and rank. When both attempts fail the
    /// task fails ("UpdateScore Failed") and the score stays saved for the next post.
    engine::Task<bool> C2SActivityUpdateScore();

    /// Fetches the group of period `RankTimes` and merges it into the table. False when nothing
    /// was asked or the server answered nothing; a failed request fails the task before the
    /// table changes, for the league page to show.
    engine::Task<bool> C2SGetRank();
    /// Merges the server's ranking into the table and orders it by rank; an empty one changes
    /// nothing.
    void GetRankList(std::vector<GroupPlayerRankInfo> rankInfoArray);
    /// Rows of the server's ranking: members who left are dropped, members who stay keep name
    /// and avatar, new rivals draw theirs, and every row takes the rewards of its rank.
    void FormatToRankItemDataList(const std::vector<GroupPlayerRankInfo>& list);
    /// A rival's avatar number among those fewer than five rows carry.
    int GetRandomAvatarIndex() const;
    /// A rival's nick name that no row carries.
    std::string GetRandomNickName() const;
    /// The first "RankReward" row covering the rank, or null.
    RankRewardElement* GetCurrentRankReward(int playerRank) const;
    /// After a score post: the own row takes the saved score and the table is renumbered by
    /// score; the rows keep the rewards of their last fetched rank.
    void RefreshLocalRankItemDataListWithMyScore();
    RankItemData* GetMyRankItemData() const;
    /// Pays the own row's rewards and reports them as "RankReward".
    void AddMyRankRewardData();
    /// The claim at a period's end: pay, clear the period's progress, move on.
    engine::Task<void> getRewardAndResetRank();
    /// After a profile change: the own row shows the new name and avatar.
    void refreshSelfNickNameAndAvatarIndex();

    /// The number of avatar pictures rivals draw from.
    int AvatarCount = 28;
    RankActivityStatus CurrentStatus = RankActivityStatus::None;
    /// Seconds left in the running window.
    float CurrentStatusLeftTime = 0;
    std::shared_ptr<Vastrel::TavoTimer> StatusTimer;
    /// A group request has been started while the league ran.
    bool isRankInited = false;
    /// The rank just before the last score post, for the level-clear screen.
    int oldRank = 0;
};

}  // namespace Quorrel
